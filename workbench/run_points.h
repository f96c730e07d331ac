// The points of one run as its tidy table shows them.
#pragma once

#include <string>
#include <vector>

#include "run/point_log.h"

namespace cgene {

struct RunPoints {
  PointLog log;
  std::vector<std::string> curve_captions;  // one for each curve of the log, maybe empty
};

}  // namespace cgene
