// The summary of a sweep: for every finished run and each of its series (a marker and its
// curve), the one point that a statistic picks, set against the run's swept values; written
// as a tidy table, CSV as the sweep's tidy table is (RFC 4180, UTF-8, CR LF, one header row):
// figure, a column for each swept value, series, marker, curve, caption, statistic, x, y. A
// series is numbered from 1 in the order its run first draws it. Its x and y are the data
// file's texts of the point, and the statistic compares the numbers those texts say, so
// that the table read by hand gives the same points. A series with no point picked (it never
// goes past the level) has x and y empty. A sweep of replicates (a swept column "seed") has,
// after its runs, two rows for each series at each of the other swept values, their seed
// empty: "mean(STATISTIC)" and "sd(STATISTIC)", the mean and the sample standard deviation of
// the point's x and of its y over the replicates that have one, summed in the order of the
// seeds (the deviation empty with fewer than two such replicates, both empty with none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "workbench/sweep/summary_statistic.h"
#include "workbench/sweep/sweep.h"

namespace cgene {

struct SummaryPoint {
  double x, y;                 // as their texts read
  std::string x_text, y_text;  // as the data file writes them
};

struct SeriesSummary {
  std::size_t series = 0;  // from 1
  std::string marker;      // empty for a marker that draws nothing
  std::int64_t curve = 0;  // among the curves of its marker, as the point readout numbers it
  std::string caption;
  std::optional<SummaryPoint> point;  // none: no point picked
};

struct RunSummary {
  std::vector<std::string> swept_values;  // one for each swept column
  std::vector<SeriesSummary> series;      // in the order the run first drew them
};

struct SweepSummary {
  std::string figure;                      // the button caption
  std::vector<std::string> swept_columns;  // as the sweep's tidy table names them
  std::string statistic;                   // as StatisticName writes it
  std::vector<RunSummary> runs;            // the finished runs, in the order of the runs
  char decimal_mark = '.';                 // of the texts
};

// The summary of the sweep's finished runs, their texts written with decimal_mark.
SweepSummary SummariseSweep(const SweepResult& result, const SummaryStatistic& statistic,
                            char decimal_mark = '.');

// The summary of a sweep's tidy table as cgene-batch --csv writes it, which is SummariseSweep
// of that sweep; or why the text is no sweep's tidy table, in one line.
std::variant<SweepSummary, std::string> SummariseSweepTable(std::string_view csv,
                                                            const SummaryStatistic& statistic);

// The summary as its tidy table.
std::string SummaryTable(const SweepSummary& summary);

}  // namespace cgene
