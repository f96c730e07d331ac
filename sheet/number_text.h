// Numbers as the parameter sheet, the labels and the data file write and read them.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cgene {

// The leading decimal number of a text: optional sign, digits, at most one "." and an optional
// exponent, blanks skipped anywhere inside; the rest of the text is ignored and a text without
// a number reads as 0. A number above the 64-bit range reads as an infinity of its sign, one
// below it (a tiny exponent or a long fraction "0.000...1") as a zero of its sign.
double ParseNumber(std::string_view text);

// Reads a double from [first, last) as std::from_chars does, also in the WebAssembly build,
// whose standard library has no floating-point from_chars: no blank or "+" before it, and a
// value beyond the 64-bit range, or one that vanishes below it, is out of range.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

// The general number format: at most 15 significant digits (7 for a 32-bit value), no
// trailing zeros, exponent form below 1e-4 and from 1e15 (1e7 for 32-bit), as printf's "%g",
// with decimal_mark in the place of the point. The mark is that of the user's number settings,
// which each workbench keeps for itself; "." is cgene-batch's and the page's.
std::string FormatGeneral(double value, char decimal_mark = '.');
std::string FormatGeneral(float value, char decimal_mark = '.');

// Writes the general number format of a 64-bit value at out, which must have room for
// kMaxGeneralLength characters, and returns the end of the text.
inline constexpr std::size_t kMaxGeneralLength = 32;
char* WriteGeneral(char* out, double value, char decimal_mark = '.');

// The number that the general number format's text of a value says, as the data file and the
// tidy table show it: what a reader of those files computes with.
double AsWritten(double value);

// Plain decimal notation (never an exponent, always a point) of a value rounded to 15
// significant digits.
std::string FormatPlainDecimal(double value);

}  // namespace cgene
