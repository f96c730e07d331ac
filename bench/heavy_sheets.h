// The heaviest sheets of the speed table, as a figure and the edits a user types into it.
#pragma once

#include <cstdint>
#include <vector>

#include "workbench/sweep/sweep_plan.h"

namespace cgene::bench {

struct HeavySheet {
  std::int16_t figure;
  std::vector<RowEdit> edits;
};

// H1: "Fig. II 2-1", 99999 time units, step 2, five curves of ML 0.1, S 0.001.
inline const HeavySheet kH1{6,
                            {{1, "99999"},
                             {2, "2"},
                             {5, "0.001"},
                             {6, "0.1"},
                             {7, "0.1"},
                             {8, "0.1"},
                             {9, "0.1"},
                             {10, "0.1"}}};
// H2: "Fig. IV 2-3", 99999 generations, step 2, row 5 = 0 (every series).
inline const HeavySheet kH2{26, {{1, "99999"}, {2, "2"}, {5, "0"}}};

}  // namespace cgene::bench
