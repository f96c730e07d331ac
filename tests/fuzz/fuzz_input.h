// The fuzzer's bytes as the texts a user types: lines, missing lines read as absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace cgene::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input split at every line feed; a text box holds one line, so a line feed never
// belongs to a typed text.
inline std::vector<std::string_view> Lines(std::string_view input) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= input.size();) {
    const auto end = input.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(input.substr(start));
      break;
    }
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

inline std::optional<std::string_view> Line(const std::vector<std::string_view>& lines,
                                            std::size_t index) {
  if (index >= lines.size()) return std::nullopt;
  return lines[index];
}

// A broken property is a finding: say which and stop, so that libFuzzer keeps the input.
[[noreturn]] inline void Finding(const char* property, std::string_view detail = {}) {
  std::fprintf(stderr, "property broken: %s\n%.*s\n", property, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// A message shown to the user is one line of text: not empty, and without a control character
// (a path or an argument in it is written out on one line).
inline void CheckOneLine(const char* what, std::string_view message) {
  if (message.empty()) Finding(what, "an empty message");
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) Finding(what, message);
  }
}

}  // namespace cgene::fuzz
