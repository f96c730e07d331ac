// A sweep's runs drawn as one family, on axes that hold every finished run, each run at its
// true place; the labels over the sweep show those axes' ends (LabelsOfFamilyAxes).
#pragma once

#include "workbench/sweep/sweep.h"

namespace cgene {

// Finds the axes that hold the sweep's finished runs, keeps them as the sweep's, and moves
// each finished run's drawing onto them. Once, when the sweep has ended.
void DrawOnOneAxis(SweepResult& sweep);

}  // namespace cgene
