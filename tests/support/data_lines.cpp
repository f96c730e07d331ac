/*
 * Checks and splits the text of a data file, whose lines end in CR LF. The check walks the lines
 * in order, hands each to a parser of its two fields and stops at the first fault, which it
 * reports with its line number. The splitter judges nothing and keeps an unfinished last line,
 * marked, so that a comparison shows it.
 */
#include "tests/support/data_lines.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace cgene::testing {
namespace {

// A number as the general number format writes it: sign, digits, one "." and an exponent,
// nothing else ("inf", "nan" and blanks are faults), and nothing left over.
std::optional<double> GeneralNumber(std::string_view field) {
  // The character filter comes first because from_chars would accept "inf" and "nan". It does not
  // accept a leading plus, so "1e+15" passes but "+1" fails below.
  if (field.empty() || field.find_first_not_of("-+.0123456789e") != std::string_view::npos) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string LineFault(std::string_view line) {
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return "no blank between the two fields";
  const auto a = GeneralNumber(line.substr(0, blank));
  // The split is at the first blank only. A further blank lands in this field, where the character
  // filter rejects it.
  const auto b = GeneralNumber(line.substr(blank + 1));
  if (!a) return "the first field is not a finite number";
  if (!b) return "the second field is not a finite number";
  if (!(*b >= 0 && *b <= 1)) return "the plotted y is outside 0..1";
  return {};
}

std::string Shown(std::string_view line) {
  constexpr std::size_t kShown = 80;
  std::string text(line.substr(0, kShown));
  // The dots appear only when something was cut, so a line of exactly 80 bytes is shown whole.
  if (line.size() > kShown) text += "...";
  return text;
}

}  // namespace

std::string DataLineFault(std::string_view data) {
  std::size_t number = 1;
  for (std::size_t start = 0; start < data.size(); ++number) {
    const auto end = data.find("\r\n", start);
    if (end == std::string_view::npos) {
      return "line " + std::to_string(number) + " has no CR LF: \"" + Shown(data.substr(start)) +
             "\"";
    }
    const std::string_view line = data.substr(start, end - start);
    // The search above stops at the first CR LF pair, so any CR or LF left in the line is
    // unpaired. For "a\r\r\n" the line is "a\r".
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      return "line " + std::to_string(number) + " holds a lone CR or LF";
    }
    if (const std::string fault = LineFault(line); !fault.empty()) {
      return "line " + std::to_string(number) + " \"" + Shown(line) + "\": " + fault;
    }
    start = end + 2;
  }
  return {};
}

std::vector<std::string> DataLines(std::string_view data) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t end = data.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(std::string(data.substr(start)) + "<no CR LF>");
      break;
    }
    lines.emplace_back(data.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace cgene::testing
