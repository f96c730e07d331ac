#include "workbench/shared_axes.h"

#include <string>
#include <string_view>

namespace cgene {
namespace {

// A caption as it reads: its characters on one line, without the blanks that place it.
std::string CaptionRead(const AxisLabel& label) {
  if (!label.visible) return {};
  std::string text;
  for (const char c : label.caption) {
    if (c != '\r') text += c;
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool ShareAxes(const AxisLabels& kept, const AxisLabels& now) {
  for (const int n : kAxisCaptionLabels) {
    const auto i = static_cast<std::size_t>(n - 1);
    if (CaptionRead(kept[i]) != CaptionRead(now[i])) return false;
  }
  return true;
}

}  // namespace cgene
