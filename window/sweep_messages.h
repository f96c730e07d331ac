// What the window says of a sweep's runs once the sweep has ended.
#pragma once

#include <QString>

#include "workbench/sweep/sweep.h"

namespace cgene::view {

// "Run 3 (S for curve 1 = 0.05): ..." for each finished run that had a message, the first
// five told, the others counted; empty when no run had one.
QString MessagesOfRuns(const SweepResult& sweep);

}  // namespace cgene::view
