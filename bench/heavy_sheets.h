// The heaviest sheets of the speed table, typed into a workbench as a user would.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "workbench/workbench.h"

namespace cgene::bench {

struct HeavySheet {
  std::int16_t figure;
  std::vector<std::pair<int, std::string>> edits;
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

// The figure's button, then its edits, each box left as the next click would leave it.
inline void TypeSheet(Workbench& workbench, const HeavySheet& sheet) {
  workbench.SelectFigure(sheet.figure);
  for (const auto& [row, text] : sheet.edits) {
    workbench.TypeValue(row, text);
    workbench.LeaveValueBox(row);
  }
}

}  // namespace cgene::bench
