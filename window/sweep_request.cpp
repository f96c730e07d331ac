#include "window/sweep_request.h"

#include <algorithm>
#include <cmath>

#include "run/run_context.h"
#include "sheet/number_text.h"
#include "sheet/strict_number.h"

namespace cgene::view {
namespace {

constexpr long long kProposedRuns = 10;

// A limit that holds a number; the locked rows' "-" holds none.
std::optional<double> Limit(const std::string& text) {
  return TypedNumber(text, '.');
}

}  // namespace

std::vector<int> SweepableRows(const WindowState& sheet) {
  std::vector<int> rows;
  if (ParseFigureCode(sheet.title_tag) < 0) return rows;
  for (int row = 1; row <= kRowCount; ++row) {
    const ParameterRow& r = sheet.Row(row);
    if (!r.name.empty() && !r.locked) rows.push_back(row);
  }
  return rows;
}

SweepRange ProposedRange(const WindowState& sheet, int row) {
  const ParameterRow& r = sheet.Row(row);
  const double value = ParseNumber(r.value);
  const std::optional<double> min = Limit(r.min);
  const std::optional<double> max = Limit(r.max);
  SweepRange range;
  range.row = row;
  range.from = value / 2;
  range.to = value * 2;
  range.count = kProposedRuns;
  if (!(value > 0) && min && max) {
    range.from = *min;
    range.to = *max;
  }
  if (min) range.from = std::max(range.from, *min);
  if (max) range.to = std::min(range.to, *max);
  if (r.HasIntegerMark()) {
    range.from = std::ceil(range.from);
    range.to = std::floor(range.to);
    const auto whole_numbers = static_cast<long long>(range.to - range.from) + 1;
    range.count = std::clamp(whole_numbers, 1LL, kProposedRuns);
  }
  return range;
}

std::optional<TypedBound> TypedNumberText(std::string_view text, char decimal_mark) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  TypedBound typed{0, std::string(text.substr(first, text.find_last_not_of(' ') - first + 1))};
  std::replace(typed.text.begin(), typed.text.end(), decimal_mark, '.');
  const auto value = StrictDouble(typed.text);
  if (!value) return std::nullopt;
  typed.value = *value;
  return typed;
}

std::optional<double> TypedNumber(std::string_view text, char decimal_mark) {
  const auto typed = TypedNumberText(text, decimal_mark);
  return typed ? std::optional(typed->value) : std::nullopt;
}

std::variant<SweepPlan, std::string> SweepPlanOf(const WindowState& sheet,
                                                 const SweepRange& range) {
  auto values = ValuesOfRange(range);
  if (auto* why = std::get_if<std::string>(&values)) return std::move(*why);
  SweepPlan plan;
  plan.figure = ParseFigureCode(sheet.title_tag);
  for (const int row : SweepableRows(sheet)) {
    if (row != range.row) plan.edits.push_back({row, sheet.Row(row).value});
  }
  plan.rows.push_back(std::move(std::get<SweptRow>(values)));
  if (auto why = SweepPlanRefused(plan)) return std::move(*why);
  return plan;
}

}  // namespace cgene::view
