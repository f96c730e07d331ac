// The general number format of any 64-bit and 32-bit value: read back, a printed value is the
// value rounded to 15 (7) significant digits, in the shape the sheet and the data file show.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sheet/number_text.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using cgene::fuzz::Finding;

// The value rounded to `digits` significant digits, by the C library.
double Rounded(double value, int digits) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.*e", digits - 1, value);
  return std::strtod(text.data(), nullptr);
}

// No blank, a "-" only before a negative value, no "-0", no trailing zeros after the
// decimal mark, and a "0" before the mark of a value between -1 and 1.
void CheckShape(const std::string& text, double value) {
  if (text.empty() || text.find(' ') != std::string::npos) Finding("blank or empty", text);
  if ((text.front() == '-') != (value < 0)) Finding("sign", text);
  if (text == "-0") Finding("negative zero", text);
  const std::string mantissa = text.substr(0, text.find('e'));
  if (mantissa.find('.') != std::string::npos &&
      (mantissa.back() == '0' || mantissa.back() == '.')) {
    Finding("trailing zeros after the decimal mark", text);
  }
  const std::size_t lead = text.front() == '-' ? 1 : 0;
  if (text[lead] == '.') Finding("no 0 before the decimal mark", text);
}

void CheckDouble(double value) {
  const std::string text = cgene::FormatGeneral(value);
  std::array<char, cgene::kMaxGeneralLength> written{};
  char* end = cgene::WriteGeneral(written.data(), value);
  if (std::string(written.data(), end) != text) Finding("WriteGeneral differs", text);
  if (!std::isfinite(value)) return;

  CheckShape(text, value);
  if (cgene::ParseNumber(text) != Rounded(value, 15)) {
    Finding("a printed 64-bit value does not read back as its 15 digits", text);
  }
  const std::string plain = cgene::FormatPlainDecimal(value);
  if (plain.find_first_of("eE") != std::string::npos) Finding("plain decimal has an exponent");
  if (cgene::ParseNumber(plain) != Rounded(value, 15)) {
    Finding("plain decimal does not read back as the 15 digits", plain);
  }

  // The decimal mark of the user's number settings replaces the point and nothing else.
  std::string with_point = cgene::FormatGeneral(value, ',');
  for (char& c : with_point) {
    if (c == ',') c = '.';
  }
  if (with_point != text) Finding("the decimal mark changes more than the point", text);
}

void CheckFloat(float value) {
  const std::string text = cgene::FormatGeneral(value);
  if (!std::isfinite(value)) return;
  CheckShape(text, static_cast<double>(value));
  if (cgene::ParseNumber(text) != Rounded(static_cast<double>(value), 7)) {
    Finding("a printed 32-bit value does not read back as its 7 digits", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, sizeof(double)> bytes{};
  std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
  double value = 0;
  float single = 0;
  std::memcpy(&value, bytes.data(), sizeof value);
  std::memcpy(&single, bytes.data(), sizeof single);
  CheckDouble(value);
  CheckFloat(single);
  CheckFloat(static_cast<float>(value));
  return 0;
}
