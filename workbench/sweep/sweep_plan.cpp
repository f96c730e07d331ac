#include "workbench/sweep/sweep_plan.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "run/one_line_text.h"
#include "sheet/number_text.h"
#include "sheet/strict_number.h"
#include "sheet/window_state.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string Quoted(std::string_view text) {
  return "\"" + OneLine(text) + "\"";
}

// Why a text is no value that a sweep may type: one that is not a finite number written out
// in full. Every sweep's values are held to it, whether typed, from a dialog or from a record.
std::optional<std::string> SweptValueRefused(std::string_view value) {
  if (StrictDouble(value)) return std::nullopt;
  return "the sweep value " + Quoted(value) + " is not a number";
}

std::variant<SweptRow, std::string> ParseValueList(int row, std::string_view list) {
  SweptRow swept{row, {}};
  for (const std::string_view value : Split(list, ',')) {
    if (auto refused = SweptValueRefused(value)) return *std::move(refused);
    swept.values.emplace_back(value);
  }
  if (swept.values.size() > kMaxSweepRuns) {
    return "a sweep of " + std::to_string(swept.values.size()) + " values is more than the " +
           std::to_string(kMaxSweepRuns) + " runs a sweep may have";
  }
  return swept;
}

std::variant<SweptRow, std::string> ParseRange(int row, std::string_view sweep,
                                               const std::vector<std::string_view>& parts) {
  if (parts.size() != 3 && parts.size() != 4) {
    return "the sweep " + Quoted(sweep) + " is not ROW=FROM:TO:COUNT[:log] or ROW=V1,V2,...";
  }
  SweepRange range;
  range.row = row;
  const auto from = StrictDouble(parts[0]);
  const auto to = StrictDouble(parts[1]);
  if (!from || !to) {
    return "the sweep bound " + Quoted(from ? parts[1] : parts[0]) + " is not a number";
  }
  const auto count = StrictWhole<long long>(parts[2]);
  if (!count) return "the sweep count " + Quoted(parts[2]) + " is not a whole number";
  if (parts.size() == 4) {
    if (parts[3] != "log" && parts[3] != "linear") {
      return "the sweep spacing " + Quoted(parts[3]) + " is neither log nor linear";
    }
    if (parts[3] == "log") range.spacing = Spacing::kLogarithmic;
  }
  range.from = *from;
  range.to = *to;
  range.from_text = parts[0];
  range.to_text = parts[1];
  range.count = *count;
  return ValuesOfRange(range);
}

// The value a fraction t of the way from `from` to `to`, bounds of one sign, on a logarithmic
// scale. TO / FROM is a normal double only while the bounds are less than some 308 decades
// apart; past that (a subnormal bound may be) it is infinite, 0 or short of digits, so the
// value is made of the bounds' own powers, each of which stays between 1 and its bound.
double LogarithmicStep(double from, double to, double t) {
  const double ratio = to / from;
  if (std::isnormal(ratio)) return from * std::pow(ratio, t);
  return std::copysign(std::pow(std::fabs(to), t) * std::pow(std::fabs(from), 1 - t), from);
}

std::string TooManyRuns(std::size_t runs) {
  return "a sweep of " + std::to_string(runs) + " runs is more than the " +
         std::to_string(kMaxSweepRuns) + " a sweep may have";
}

std::optional<std::uint32_t> SeedOfText(std::string_view text) {
  return StrictWhole<std::uint32_t>(text);
}

std::string NotASeed(std::string_view text) {
  return "the seed " + Quoted(text) + " is not a whole number from 0 to 4294967295";
}

std::optional<std::string> SeedListedTwice(const std::vector<std::uint32_t>& seeds) {
  std::unordered_set<std::uint32_t> seen;
  for (const std::uint32_t seed : seeds) {
    if (!seen.insert(seed).second) return "the seed " + std::to_string(seed) + " is listed twice";
  }
  return std::nullopt;
}

std::variant<std::vector<std::uint32_t>, std::string> ParseSeedRange(std::string_view from_text,
                                                                     std::string_view to_text) {
  const auto from = SeedOfText(from_text);
  const auto to = SeedOfText(to_text);
  if (!from || !to) return NotASeed(from ? to_text : from_text);
  if (*to < *from) {
    return "the seeds " + Quoted(std::string(from_text) + ":" + std::string(to_text)) +
           " run downwards: FROM:TO lists FROM, FROM + 1, ... up to TO";
  }
  // Counted in 64 bits: 0:4294967295 is 2^32 seeds, past a 32-bit size.
  const std::uint64_t count = std::uint64_t{*to} - *from + 1;
  if (count > kMaxSweepRuns) {
    return "the seeds " + Quoted(std::string(from_text) + ":" + std::string(to_text)) + " are " +
           std::to_string(count) + ", more than the " + std::to_string(kMaxSweepRuns) +
           " runs a sweep may have";
  }
  return ReplicateSeeds(static_cast<std::size_t>(count), *from);
}

}  // namespace

std::vector<std::uint32_t> ReplicateSeeds(std::size_t count, std::uint32_t first) {
  std::vector<std::uint32_t> seeds(count);
  for (std::size_t k = 0; k < count; ++k) seeds[k] = first + static_cast<std::uint32_t>(k);
  return seeds;
}

std::variant<std::vector<std::uint32_t>, std::string> ParseSweptSeeds(std::string_view seeds) {
  const std::vector<std::string_view> range = Split(seeds, ':');
  if (range.size() == 2) return ParseSeedRange(range[0], range[1]);
  if (range.size() > 2) {
    return "the seeds " + Quoted(seeds) + " are neither FROM:TO nor S1,S2,...";
  }
  std::vector<std::uint32_t> listed;
  for (const std::string_view text : Split(seeds, ',')) {
    const auto seed = SeedOfText(text);
    if (!seed) return NotASeed(text);
    listed.push_back(*seed);
    if (listed.size() > kMaxSweepRuns) return TooManyRuns(listed.size());
  }
  if (auto twice = SeedListedTwice(listed)) return *std::move(twice);
  return listed;
}

std::optional<std::uint32_t> SeedOfRun(const SweepPlan& plan, std::size_t run) {
  if (plan.seeds.empty()) return std::nullopt;
  return plan.seeds[run % plan.seeds.size()];
}

std::variant<SweptRow, std::string> ValuesOfRange(const SweepRange& range) {
  if (range.count < 1 || range.count > static_cast<long long>(kMaxSweepRuns)) {
    return "a sweep's count must be from 1 to " + std::to_string(kMaxSweepRuns) + ", not " +
           std::to_string(range.count);
  }
  if (!std::isfinite(range.from) || !std::isfinite(range.to)) {
    return std::string("a sweep's bounds must be finite numbers");
  }
  const bool logarithmic = range.spacing == Spacing::kLogarithmic;
  if (logarithmic && !(range.from * range.to > 0)) {
    return "a logarithmic sweep from " + FormatGeneral(range.from) + " to " +
           FormatGeneral(range.to) + " passes through 0";
  }
  // The bounds are the ones asked for, exactly as typed: a bound of more digits than the
  // general number format prints runs as the same value typed alone would. Only the values
  // between are computed.
  const auto bound = [](const std::string& typed, double value) {
    return typed.empty() ? FormatGeneral(value) : typed;
  };
  SweptRow swept{range.row, {bound(range.from_text, range.from)}};
  const auto steps = static_cast<double>(range.count - 1);
  for (long long k = 1; k + 1 < range.count; ++k) {
    const double t = static_cast<double>(k) / steps;
    swept.values.push_back(FormatGeneral(logarithmic ? LogarithmicStep(range.from, range.to, t)
                                                     : std::lerp(range.from, range.to, t)));
  }
  if (range.count > 1) swept.values.push_back(bound(range.to_text, range.to));
  return swept;
}

std::variant<SweptRow, std::string> ParseSweptRow(std::string_view sweep) {
  const std::size_t equals = sweep.find('=');
  if (equals == std::string_view::npos) {
    return "the sweep " + Quoted(sweep) + " is not ROW=FROM:TO:COUNT[:log] or ROW=V1,V2,...";
  }
  const auto row = StrictWhole<long long>(sweep.substr(0, equals));
  if (!row) return "the sweep " + Quoted(sweep) + " does not start with a row number";
  if (*row < 1 || *row > kRowCount) return RowOutsideSheet(std::to_string(*row));
  const std::string_view values = sweep.substr(equals + 1);
  const int r = static_cast<int>(*row);
  if (values.find(':') == std::string_view::npos) return ParseValueList(r, values);
  return ParseRange(r, sweep, Split(values, ':'));
}

std::optional<std::string> SweepPlanRefused(const SweepPlan& plan) {
  if (plan.figure < 0 || plan.figure >= kFigureCount) return "no figure to sweep";
  if (plan.rows.empty() && plan.seeds.empty())
    return "a sweep needs a row to sweep, or seeds of replicates";
  if (plan.rows.size() > kMaxSweptRows) return std::string(kTooManySweptRows);
  WindowState sheet;
  ApplyFigureSetup(sheet, plan.figure);
  const std::string figure(FigureTable()[static_cast<std::size_t>(plan.figure)].caption);
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    const int row = plan.rows[i].row;
    const std::string name = "row " + std::to_string(row);
    if (row < 1 || row > kRowCount) return RowOutsideSheet(std::to_string(row));
    if (sheet.Row(row).name.empty()) return name + " is not used by " + figure;
    if (sheet.Row(row).locked) return name + " is locked in " + figure + " and cannot be swept";
    if (plan.rows[i].values.empty()) return name + " is swept over no values";
    for (const std::string& value : plan.rows[i].values) {
      if (auto refused = SweptValueRefused(value)) return *std::move(refused);
    }
    if (i == 1 && plan.rows[0].row == row) return name + " is swept twice";
    if (std::any_of(plan.edits.begin(), plan.edits.end(),
                    [row](const RowEdit& e) { return e.row == row; })) {
      return name + " is both swept and edited";
    }
  }
  if (plan.seeds.size() > kMaxSweepRuns) return TooManyRuns(plan.seeds.size());
  if (auto twice = SeedListedTwice(plan.seeds)) return twice;
  // RunCount stops counting past the bound; of two rows and the seeds, each count at most
  // kMaxSweepRuns, the product is told exactly.
  std::size_t runs = std::max<std::size_t>(plan.seeds.size(), 1);
  for (const SweptRow& swept : plan.rows) runs *= swept.values.size();
  if (runs > kMaxSweepRuns) return TooManyRuns(runs);
  return std::nullopt;
}

std::size_t RunCount(const SweepPlan& plan) {
  if (plan.rows.empty() && plan.seeds.empty()) return 0;
  std::size_t runs = std::min(std::max<std::size_t>(plan.seeds.size(), 1), kMaxSweepRuns + 1);
  for (const SweptRow& row : plan.rows) {
    // Past the bound, the count need not be exact: it only has to stay past it.
    runs = std::min(runs * row.values.size(), kMaxSweepRuns + 1);
  }
  return runs;
}

std::vector<std::string> TypedValues(const SweepPlan& plan, std::size_t run) {
  std::vector<std::string> values(plan.rows.size());
  if (!plan.seeds.empty()) run /= plan.seeds.size();
  for (std::size_t i = plan.rows.size(); i-- > 0;) {
    const std::vector<std::string>& of_row = plan.rows[i].values;
    values[i] = of_row[run % of_row.size()];
    run /= of_row.size();
  }
  return values;
}

}  // namespace cgene
