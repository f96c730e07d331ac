// A sweep's runs as the plot area shows them: every finished run's drawing over the ones
// before it, run k in the sweep's colour of k (replicates faint, in their group's colour, under
// each group's mean and band), each marker read back with the values of its
// run, and the legend that names the runs by their values.
#pragma once

#include <QPainter>
#include <QString>
#include <optional>
#include <vector>

#include "run/point_index.h"
#include "window/plot_legend.h"
#include "workbench/sweep/sweep.h"
#include "workbench/view/legend_corner.h"

namespace cgene::view {

class SweepFamily {
 public:
  // The sweep must outlive the family. The pointer reads its lines with decimal_mark, as the
  // runs wrote them.
  SweepFamily(const SweepResult& sweep, char decimal_mark);

  const SweepResult& Sweep() const { return sweep_; }
  QColor ColourOf(std::size_t run) const;

  // Paints the finished runs in the order of the sweep, in twips from the painter's origin.
  void Paint(QPainter& painter, double pixels_per_twip) const;
  // Counts the shapes of every finished run under the legend's four places.
  void Count(LegendCornerTally& tally) const;

  struct Reading {
    PointReading point;
    QString run;  // "S for curve 1 = 0.05"
  };
  // The marker nearest (x, y) within `radius` over all runs, all in twips; of two as near, the
  // one of the later run, drawn over the other.
  std::optional<Reading> Nearest(float x, float y, float radius);

  // The swept rows' names as its title, "(4 of 10 runs)" after them when the sweep was
  // cancelled, then a line for each finished run, or a colour bar past kMaxLegendLines runs.
  PlotLegend Legend() const;

 private:
  // The values of run k, "0.05" or "0.05, 200": as the run read them when it finished, else
  // as the plan would have typed them.
  QString ValuesOf(std::size_t run) const;

  const SweepResult& sweep_;
  char decimal_mark_;
  std::vector<QString> row_names_;
  std::vector<PointIndex> indexes_;  // a run's each, built at the first reading
  std::vector<DisplayList> bands_;   // of replicates: each group's mean and band
};

}  // namespace cgene::view
