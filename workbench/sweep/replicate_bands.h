// Replicates drawn together: the runs of a sweep that differ by their seed alone (one group for
// each of the swept rows' values) summed up, for each series of points that they draw (a marker
// and its curve), by the mean of y at each point of the series and a band of one standard
// deviation about it. The numbers are computed here once, in the order of the seeds, so that
// the window, the page and cgene-batch draw and write the same digits.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "run/display_list.h"
#include "workbench/sweep/sweep.h"
#include "workbench/table/tidy_table.h"

namespace cgene {

// One point of a series, over the replicates that plotted it.
struct BandPoint {
  double a = 0;       // the data file's x of the point
  double plot_x = 0;  // its place across the plot, from 0 to 1
  double mean = 0;    // of y
  double sd = 0;      // the sample standard deviation of y; 0 for a single replicate
  std::size_t replicates = 0;
};

struct ReplicateSeries {
  std::size_t group = 0;   // the swept values' place in the plan, from 0
  std::size_t series = 0;  // from 1, the series' place in the order the group first draws it
  char marker = '\0';
  int curve = 0;  // among the curves of its marker
  std::string caption;
  std::vector<BandPoint> points;
};

// The mean of `values` summed in their order, and their sample standard deviation (0 for
// fewer than two): the one arithmetic of every mean and band over replicates.
struct MeanAndDeviation {
  double mean = 0;
  double sd = 0;
};
MeanAndDeviation MeanAndDeviationOf(std::span<const double> values);

// The replicates' groups, as many as the swept values (one for replicates alone); none for a
// sweep without seeds.
std::size_t ReplicateGroups(const SweepPlan& plan);

// The series of every group in the order of the groups, each group's in the order it first
// draws them. The k-th point of a series in one replicate joins the k-th of the others; the
// replicates are summed in the order of their seeds, the runs not finished left out.
std::vector<ReplicateSeries> ReplicateBands(const SweepResult& sweep);

// The replicates' means and bands drawn in twips of a plot area `width` by `height`, as the
// figure draws its points and on the sweep's axes, where its runs are drawn: the means of a
// series joined by lines, and at each point a bar from one standard deviation below the mean
// to one above. One display list for each group.
std::vector<DisplayList> BandDrawings(const SweepResult& sweep, float width, float height);

// The replicates' summary as a tidy table: figure, the swept rows' values, seed (empty: the
// row stands for every seed), series, marker, curve, caption, statistic, x, y; for each point
// of each series three rows, the statistics "mean", "sd" and "n" (the replicates), x and y in
// the general number format with decimal_mark.
void WriteReplicateSummary(const SweepResult& sweep, TableWriter write, char decimal_mark = '.');

}  // namespace cgene
