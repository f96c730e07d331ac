#include "sheet/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <version>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace cgene {
namespace {

#if defined(__cpp_lib_to_chars)
template <typename T>
char* WriteDigits(char* first, char* last, T value, std::chars_format format, int precision) {
  return std::to_chars(first, last, value, format, precision).ptr;
}
std::from_chars_result ReadDigits(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
// The WebAssembly build's standard library has no floating-point to_chars and from_chars. Its
// printf and strtod round correctly, so they give the same digits; a 32-bit value widens to
// 64 bits exactly, so its rounding to 7 digits is the same too.
template <typename T>
char* WriteDigits(char* first, char* last, T value, std::chars_format format, int precision) {
  const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                        : format == std::chars_format::scientific ? "%.*e"
                                                                  : "%.*g";
  const int length = std::snprintf(first, static_cast<std::size_t>(last - first), pattern,
                                   precision, static_cast<double>(value));
  return first + length;
}
// As from_chars: a value beyond the 64-bit range, or one that vanishes below it, is out of
// range and leaves value untouched; a value that only loses digits below the normal range is
// read.
std::from_chars_result ReadDigits(const char* first, const char* last, double& value) {
  // strtod would read "0x10" as hexadecimal; from_chars reads its "0".
  const std::string text(first,
                         std::find_if(first, last, [](char c) { return c == 'x' || c == 'X'; }));
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && (read == 0 || std::isinf(read))) {
    return {stop, std::errc::result_out_of_range};
  }
  value = read;
  return {stop, std::errc{}};
}
#endif

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Collects the characters of the leading number, without blanks, into a text that
// std::from_chars reads; stops at the first character that cannot continue the number.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  std::string Scan() {
    SkipBlanks();
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      if (text_[pos_] == '-') clean_ += '-';
      ++pos_;
    }
    const bool whole = Digits();
    bool fraction = false;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      clean_ += '.';
      fraction = Digits();
    }
    if (!whole && !fraction) return {};
    Exponent();
    return clean_;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  bool Digits() {
    bool any = false;
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return any;
      clean_ += text_[pos_++];
      any = true;
    }
  }

  // An exponent counts only when at least one digit follows the "e" and its sign.
  void Exponent() {
    const std::size_t mark = pos_;
    const std::size_t clean_mark = clean_.size();
    SkipBlanks();
    if (pos_ >= text_.size() || (text_[pos_] != 'e' && text_[pos_] != 'E')) {
      pos_ = mark;
      return;
    }
    ++pos_;
    clean_ += 'e';
    SkipBlanks();
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      clean_ += text_[pos_++];
    }
    if (!Digits()) {
      pos_ = mark;
      clean_.resize(clean_mark);
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string clean_;
};

// Whether a number that lies beyond the 64-bit range lies below it: its first significant digit
// stands before the decimal point or after it, counting the exponent. A long fraction
// ("0.000...1") is as small as a negative exponent makes it.
bool BelowTheRange(std::string_view clean) {
  if (clean.front() == '-') clean.remove_prefix(1);
  const auto e = clean.find('e');
  const std::string_view mantissa = clean.substr(0, e);
  const auto point = mantissa.find('.');
  const auto whole_digits = static_cast<long long>(std::min(point, mantissa.size()));
  long long order = whole_digits - 1;  // of the mantissa's first digit
  for (const char c : mantissa) {
    if (c == '.') continue;
    if (c != '0') break;
    --order;
  }
  if (e == std::string_view::npos) return order < 0;
  std::string_view digits = clean.substr(e + 1);
  const bool negative_exponent = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  constexpr long long kFarBeyondAnyOrder = 1'000'000'000'000LL;
  long long exponent = 0;
  for (const char c : digits) exponent = std::min(exponent * 10 + (c - '0'), kFarBeyondAnyOrder);
  return order + (negative_exponent ? -exponent : exponent) < 0;
}

template <typename T>
char* WriteGeneralWith(char* out, T value, int precision, char decimal_mark) {
  if (value == 0) value = 0;  // a negative zero is written as "0"
  char* end =
      WriteDigits(out, out + kMaxGeneralLength, value, std::chars_format::general, precision);
  if (decimal_mark != '.') {
    for (char* c = out; c != end; ++c) {
      if (*c == '.') *c = decimal_mark;
    }
  }
  return end;
}

template <typename T>
std::string FormatGeneralWith(T value, int precision, char decimal_mark) {
  std::array<char, kMaxGeneralLength> buffer{};
  return std::string(buffer.data(),
                     WriteGeneralWith(buffer.data(), value, precision, decimal_mark));
}

}  // namespace

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  // strtod would also skip white space and take a "+"; from_chars takes neither.
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) != 0 || *first == '+') {
    return {first, std::errc::invalid_argument};
  }
  return ReadDigits(first, last, value);
}

double ParseNumber(std::string_view text) {
  const std::string clean = NumberScanner(text).Scan();
  if (clean.empty()) return 0.0;
  double value = 0.0;
  const auto result = ReadDigits(clean.data(), clean.data() + clean.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched here: a number too small for the range reads as
    // 0, one too large as an infinity, both of the number's sign.
    const bool negative = clean.front() == '-';
    if (BelowTheRange(clean)) return negative ? -0.0 : 0.0;
    const double huge = std::numeric_limits<double>::infinity();
    return negative ? -huge : huge;
  }
  return value;
}

// Whole numbers below this have at most 15 digits.
constexpr double kFifteenDigitsEnd = 1e15;

char* WriteGeneral(char* out, double value, char decimal_mark) {
  // The general format writes a whole number of at most 15 digits as the integer's digits,
  // without a decimal mark or an exponent: written so, for a fraction of what a rounding to 15
  // significant digits costs. Most x of the data files are generations. The equality comes
  // first: it is false for a NaN, which an ordered comparison would flag as invalid.
  if (std::trunc(value) == value && std::fabs(value) < kFifteenDigitsEnd) {
    return std::to_chars(out, out + kMaxGeneralLength, static_cast<long long>(value)).ptr;
  }
  return WriteGeneralWith(out, value, 15, decimal_mark);
}

double AsWritten(double value) {
  std::array<char, kMaxGeneralLength> text{};
  const char* const end = WriteGeneral(text.data(), value);
  double read = value;
  ReadDouble(text.data(), end, read);
  return read;
}

std::string FormatGeneral(double value, char decimal_mark) {
  return FormatGeneralWith(value, 15, decimal_mark);
}
std::string FormatGeneral(float value, char decimal_mark) {
  return FormatGeneralWith(value, 7, decimal_mark);
}

std::string FormatPlainDecimal(double value) {
  if (value == 0.0 || !std::isfinite(value)) return FormatGeneral(value, '.');
  // The 15 significant digits and the exponent, then the decimal point moved to its place in
  // the text, so that no digit beyond the fifteenth is written.
  std::array<char, 32> buffer{};
  const char* end = WriteDigits(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::scientific, 14);
  std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const bool negative = scientific.front() == '-';
  if (negative) scientific.remove_prefix(1);
  const auto e = scientific.find('e');
  const std::string digits =
      std::string(1, scientific.front()) + std::string(scientific.substr(2, e - 2));
  std::string_view exponent_text = scientific.substr(e + 1);
  if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);

  std::string text;
  if (exponent < 0) {
    text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
    text = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    text = digits.substr(0, whole) + "." + digits.substr(whole);
  }
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return negative ? "-" + text : text;
}

}  // namespace cgene
