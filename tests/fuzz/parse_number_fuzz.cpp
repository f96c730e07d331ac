// Reading a number from any text, against the C library's reading of the same number: the
// blanks taken out, the longest leading part that is a decimal number, everything after it
// ignored, no number read as 0.
#include <cmath>
#include <cstdlib>
#include <string>

#include "sheet/number_text.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The leading decimal number of a text without blanks: sign, digits, one ".", and an
// exponent only when a digit follows its "e" and sign. Empty when there is no digit.
std::string LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t count = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    count += digits();
  }
  if (count == 0) return {};
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() > 0) end = i;
  }
  return text.substr(0, end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = cgene::fuzz::Bytes(data, size);
  const double value = cgene::ParseNumber(text);

  std::string without_blanks;
  for (const char c : text) {
    if (c != ' ' && c != '\t') without_blanks += c;
  }
  const std::string number = LeadingNumber(without_blanks);
  const double expected = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);

  if (std::isnan(value)) cgene::fuzz::Finding("a text reads as not-a-number", text);
  if (value != expected || std::signbit(value) != std::signbit(expected)) {
    cgene::fuzz::Finding("the value differs from the C library's reading of its leading number",
                         text);
  }
  return 0;
}
