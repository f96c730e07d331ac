#include "workbench/normalisation.h"

#include <cmath>
#include <string>
#include <string_view>

#include "sheet/number_text.h"

namespace cgene {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

void NormaliseValueBox(WindowState& window, int row, const FigureEntry* figure, char decimal_mark) {
  ParameterRow& r = window.Row(row);
  if (r.locked) return;

  std::string text(Trim(r.value));
  r.value = text;
  if (text.empty()) {
    r.value = r.min;
    return;
  }
  if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  if (text.front() == '.') text.insert(text.begin(), '0');
  r.value = text;

  const double t = ParseNumber(text);
  if (r.HasIntegerMark()) r.value = FormatGeneral(std::floor(t + 0.5), decimal_mark);
  if (ParseNumber(r.min) > t) r.value = r.min;
  if (!(ParseNumber(r.max) >= t)) r.value = r.max;

  if (figure != nullptr && figure->couple_rows != nullptr) {
    figure->couple_rows(window, row, decimal_mark);
  }
}

}  // namespace cgene
