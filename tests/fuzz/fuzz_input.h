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

// The text split at every `separator`, which belongs to no part.
inline std::vector<std::string_view> Parts(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The input split at every line feed; a text box holds one line, so a line feed never
// belongs to a typed text.
inline std::vector<std::string_view> Lines(std::string_view input) {
  return Parts(input, '\n');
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
