// The words that tell two runs of a comparison apart: a run's figure and the rows it changed.
#pragma once

#include <string>

#include "workbench/workbench.h"

namespace cgene {

// "Fig. I 2-1: S for curve 1 = 0.05, Step = 5": the figure's button caption and each row whose
// value differs from the figure's default, by its name (its number where it has none); "Fig.
// I 2-1 (defaults)" when no row differs.
std::string RunLegend(const Workbench::LastRun& run);

}  // namespace cgene
