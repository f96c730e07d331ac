#include "workbench/sweep/sweep_proposal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <tuple>

#include "run/one_line_text.h"
#include "run/run_context.h"
#include "sheet/number_text.h"
#include "sheet/strict_number.h"

namespace cgene {
namespace {

constexpr long long kProposedRuns = 10;

std::string_view WithoutBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A bound typed into the dialog and the text that its run types: without the blanks about it,
// with a point for the decimal mark.
struct TypedBound {
  double value;
  std::string text;
};

std::optional<TypedBound> BoundOf(std::string_view typed, char decimal_mark) {
  TypedBound bound{0, std::string(WithoutBlanks(typed))};
  std::replace(bound.text.begin(), bound.text.end(), decimal_mark, '.');
  const auto value = StrictDouble(bound.text);
  if (!value) return std::nullopt;
  bound.value = *value;
  return bound;
}

// A limit that holds a number; the locked rows' "-" holds none.
std::optional<double> Limit(const std::string& text) {
  return StrictDouble(WithoutBlanks(text));
}

std::string FieldRefused(std::string_view label, std::string_view typed, std::string_view why) {
  return PlainLabel(label) + ": \"" + OneLine(typed) + "\"" + std::string(why);
}

// The replicates' seeds of the fields into the plan: none for an empty count, else the count
// of seeds from the first seed up; or why they cannot be.
std::optional<std::string> ReadReplicates(const SweepFields& fields, SweepPlan& plan) {
  const std::string_view replicates = WithoutBlanks(fields.replicates);
  if (replicates.empty()) return std::nullopt;
  const auto count = StrictWhole<long long>(replicates);
  if (!count) {
    return FieldRefused(kSweepDialogTexts.replicates, fields.replicates,
                        kSweepDialogTexts.not_a_whole_number);
  }
  const auto first = StrictWhole<std::uint32_t>(WithoutBlanks(fields.first_seed));
  if (!first) {
    return FieldRefused(kSweepDialogTexts.first_seed, fields.first_seed,
                        kSweepDialogTexts.not_a_seed);
  }
  if (*count < 1 || *count > static_cast<long long>(kMaxSweepRuns)) {
    return PlainLabel(kSweepDialogTexts.replicates) + " must be from 1 to " +
           std::to_string(kMaxSweepRuns) + ", not " + std::to_string(*count) + ".";
  }
  plan.seeds = ReplicateSeeds(static_cast<std::size_t>(*count), *first);
  return std::nullopt;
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

SweepFields ProposedSweep(const WindowState& sheet, int row) {
  const ParameterRow& r = sheet.Row(row);
  const double value = ParseNumber(r.value);
  const std::optional<double> min = Limit(r.min);
  const std::optional<double> max = Limit(r.max);
  double from = value / 2;
  double to = value * 2;
  long long count = kProposedRuns;
  if (!(value > 0) && min && max) {
    from = *min;
    to = *max;
  }
  if (min) from = std::max(from, *min);
  if (max) to = std::min(to, *max);
  if (r.HasIntegerMark()) {
    from = std::ceil(from);
    to = std::floor(to);
    const auto whole_numbers = static_cast<long long>(to - from) + 1;
    count = std::clamp(whole_numbers, 1LL, kProposedRuns);
  }
  return {row,
          FormatGeneral(from),
          FormatGeneral(to),
          std::to_string(count),
          Spacing::kLinear,
          std::string(),
          "1"};
}

std::variant<SweepPlan, std::string> SweepPlanOfFields(const WindowState& sheet,
                                                       const SweepFields& fields,
                                                       char decimal_mark) {
  const std::vector<int> sweepable = SweepableRows(sheet);
  if (sweepable.empty()) return std::string(kSweepDialogTexts.no_row);
  SweepRange range;
  range.row = fields.row;
  range.spacing = fields.spacing;
  for (const auto& [typed, label, value, text] :
       {std::tuple{&fields.from, kSweepDialogTexts.from, &range.from, &range.from_text},
        std::tuple{&fields.to, kSweepDialogTexts.to, &range.to, &range.to_text}}) {
    auto bound = BoundOf(*typed, decimal_mark);
    if (!bound) return FieldRefused(label, *typed, kSweepDialogTexts.not_a_number);
    *value = bound->value;
    *text = std::move(bound->text);
  }
  const auto count = StrictWhole<long long>(WithoutBlanks(fields.count));
  if (!count) {
    return FieldRefused(kSweepDialogTexts.count, fields.count,
                        kSweepDialogTexts.not_a_whole_number);
  }
  range.count = *count;
  auto values = ValuesOfRange(range);
  if (const auto* why = std::get_if<std::string>(&values)) return RefusalSentence(*why);
  SweepPlan plan;
  plan.figure = ParseFigureCode(sheet.title_tag);
  for (const int row : sweepable) {
    if (row != fields.row) plan.edits.push_back({row, sheet.Row(row).value});
  }
  plan.rows.push_back(std::move(std::get<SweptRow>(values)));
  if (auto refused = ReadReplicates(fields, plan)) return *std::move(refused);
  if (const auto why = SweepPlanRefused(plan)) return RefusalSentence(*why);
  return plan;
}

std::string RefusalSentence(std::string_view line) {
  std::string sentence = std::string(line) + ".";
  sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  return sentence;
}

std::string SweepDialogTitle(std::string_view figure_caption) {
  return std::string(kSweepDialogTexts.title) + std::string(figure_caption);
}

std::string PlainLabel(std::string_view label) {
  std::string plain(label);
  std::erase(plain, '&');
  return plain;
}

}  // namespace cgene
