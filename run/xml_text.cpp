#include "run/xml_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cgene {
namespace {

// The three characters that may not stand as they are in an element's text.
constexpr std::array<std::pair<char, std::string_view>, 3> kEntities = {
    {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}}};

}  // namespace

std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto* entity = std::find_if(kEntities.begin(), kEntities.end(),
                                      [c](const auto& e) { return e.first == c; });
    if (entity == kEntities.end()) {
      escaped += c;
    } else {
      escaped += entity->second;
    }
  }
  return escaped;
}

std::string XmlUnescaped(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    const auto* entity = std::find_if(kEntities.begin(), kEntities.end(),
                                      [text](const auto& e) { return text.starts_with(e.second); });
    if (entity == kEntities.end()) {
      plain += text.front();
      text.remove_prefix(1);
    } else {
      plain += entity->first;
      text.remove_prefix(entity->second.size());
    }
  }
  return plain;
}

}  // namespace cgene
