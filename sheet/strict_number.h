// Numbers written out in full, as a command line, a dialog or a table gives them: the whole
// text is the number, with no blank, no "+" and nothing else before or after it.
#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace cgene {

// A finite 64-bit number, in the data file's notation ("0.25", "-1e-05"); none for any other
// text, an infinity or one beyond the 64-bit range.
std::optional<double> StrictDouble(std::string_view text);

// A whole number in the range of T, in decimal digits with an optional "-"; none otherwise.
template <std::integral T>
std::optional<T> StrictWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace cgene
