/*
 * Works in two passes, since the common axes depend on every finished run's labels and must be
 * known before any drawing moves.
 */
#include "workbench/sweep/sweep_axes.h"

#include <vector>

namespace cgene {

void DrawOnOneAxis(SweepResult& sweep) {
  std::vector<const AxisLabels*> finished;
  for (const SweepRun& run : sweep.runs) {
    if (run.finished) finished.push_back(&run.labels);
  }
  sweep.axes = FamilyAxesOf(finished);
  for (SweepRun& run : sweep.runs) {
    if (run.finished) MoveOntoFamilyAxes(run.plot, run.labels, sweep.axes);
  }
}

}  // namespace cgene
