// A sweep: a figure run again and again, with one row, or two (a grid), typed with a value of
// its own in each run, after the same edits of the other rows. Read from cgene-batch's
// --sweep, the window's and the page's sweep dialog, and the run record of a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "workbench/figure_run.h"

namespace cgene {

// The most runs a sweep may have, and the most points all its runs may plot together: about
// 24 bytes each in memory, and a row of some 40 bytes in its table.
inline constexpr std::size_t kMaxSweepRuns = 10'000;
inline constexpr std::size_t kMaxSweepPoints = 20'000'000;
// The most rows a sweep varies: one, or two for a grid; and what is said of more.
inline constexpr std::size_t kMaxSweptRows = 2;
inline constexpr std::string_view kTooManySweptRows = "a sweep varies one row or two, not more";

// A row and the texts typed into it, one a run, in the order asked.
struct SweptRow {
  int row = 0;
  std::vector<std::string> values;
  bool operator==(const SweptRow&) const = default;
};

enum class Spacing { kLinear, kLogarithmic };

// COUNT values from FROM to TO, both included, evenly or logarithmically spaced; FROM above TO
// sweeps downwards.
struct SweepRange {
  int row = 0;
  double from = 0;
  double to = 0;
  long long count = 0;
  Spacing spacing = Spacing::kLinear;
  // FROM and TO as they were typed, which the first and the last run type in turn; empty: as
  // the general number format prints them.
  std::string from_text;
  std::string to_text;
};

struct SweepPlan {
  int figure = -1;
  std::vector<RowEdit> edits;  // typed first, in order, into rows that are not swept
  std::vector<SweptRow> rows;  // none (replicates alone), one or two; the last varies fastest
  // Replicates of a random figure: every value run once with each of these seeds, the seeds
  // varying fastest of all. None: every run takes the sweep's one seed.
  std::vector<std::uint32_t> seeds = {};
  bool operator==(const SweepPlan&) const = default;
};

// The seeds of COUNT replicates drawn from one seed: FIRST, FIRST + 1, ..., each the seed of a
// run of its own (the random figure's generator starts afresh from each), wrapping past
// 4294967295 to 0, so that COUNT seeds up to kMaxSweepRuns are always distinct.
std::vector<std::uint32_t> ReplicateSeeds(std::size_t count, std::uint32_t first);

// "FROM:TO" (every seed from FROM to TO, both included, upwards) or "S1,S2,...", each a whole
// number from 0 to 4294967295, at most kMaxSweepRuns of them and none twice; or why not.
std::variant<std::vector<std::uint32_t>, std::string> ParseSweptSeeds(std::string_view seeds);

// The seed of run `run` of a plan of replicates; none for a plan without seeds.
std::optional<std::uint32_t> SeedOfRun(const SweepPlan& plan, std::size_t run);

// The values of a range as the texts typed: its bounds as typed, the values between in the
// general number format; or why there are none: a count of 0 or past kMaxSweepRuns, a bound that is
// not a finite number, logarithmic spacing between bounds that are not both of one sign.
std::variant<SweptRow, std::string> ValuesOfRange(const SweepRange& range);

// "ROW=FROM:TO:COUNT", "ROW=FROM:TO:COUNT:log" or "ROW=V1,V2,...", or why it is not one.
std::variant<SweptRow, std::string> ParseSweptRow(std::string_view sweep);

// Why the plan cannot run, in one line; none when it can: neither a swept row nor seeds, a row
// outside the sheet, not used by the figure or locked in it, swept twice or also edited, more
// than two swept rows, a value that ParseSweptRow would not take (a finite number written out
// in full), a seed listed twice, more than kMaxSweepRuns runs in all (values times seeds).
std::optional<std::string> SweepPlanRefused(const SweepPlan& plan);

// The runs of the plan: the product of its rows' value counts and its count of seeds.
std::size_t RunCount(const SweepPlan& plan);
// The texts typed into the swept rows in run `run` (from 0), in the order of the rows.
std::vector<std::string> TypedValues(const SweepPlan& plan, std::size_t run);

}  // namespace cgene
