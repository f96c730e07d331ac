#include "workbench/normalisation.h"

#include <cmath>
#include <string>
#include <string_view>

#include "run/run_context.h"
#include "sheet/form_procedures.h"
#include "sheet/number_text.h"

namespace cgene {
namespace {

constexpr int kMethuselahFigure = 15;
constexpr int kMeanLifeRow = 5;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Rows 1, 2 and 6 and the x-axis end of figure II 5-2 follow its mean life ML: a run of
// three mean lives, about fifty points, and the limit mortality Kl = 1 - 1 / e^(1/ML).
void CoupleMethuselahRows(WindowState& window, char decimal_mark) {
  const double ml = ParseNumber(window.Row(kMeanLifeRow).value);
  const double p = 3 * ml;
  double m = std::floor(p / 50);
  if (m < 1) m = 1;
  const double k = 1 - 1 / std::pow(2.71828182845, 1 / ml);

  std::string k_text = FormatPlainDecimal(k);
  if (const auto comma = k_text.find(','); comma != std::string::npos) k_text[comma] = '.';

  window.Row(1).value = FormatGeneral(p, decimal_mark);
  window.Row(2).value = FormatGeneral(m, decimal_mark);
  window.Row(6).value = k_text;
  SetAxisLabel(window, 6, FormatGeneral(p, decimal_mark), 1);
}

}  // namespace

void NormaliseValueBox(WindowState& window, int row, char decimal_mark) {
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
  if (r.IsInteger()) r.value = FormatGeneral(std::floor(t + 0.5), decimal_mark);
  if (ParseNumber(r.min) > t) r.value = r.min;
  if (!(ParseNumber(r.max) >= t)) r.value = r.max;

  if (ParseFigureCode(window.title_tag) == kMethuselahFigure && row == kMeanLifeRow) {
    CoupleMethuselahRows(window, decimal_mark);
  }
}

}  // namespace cgene
