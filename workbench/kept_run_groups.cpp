#include "workbench/kept_run_groups.h"

#include <cstddef>
#include <utility>

#include "workbench/figure_table.h"
#include "workbench/shared_axes.h"

namespace cgene {
namespace {

AxisLabels LabelsOfFigure(int code) {
  WindowState window;
  ApplyFigureSetup(window, code);
  return window.labels;
}

}  // namespace

bool KeptRunLiesBeneath(int kept, int now) {
  if (kept == now) return true;
  if (kept < 0 || now < 0 || kept >= kFigureCount || now >= kFigureCount) return false;
  const auto& table = FigureTable();
  return table[static_cast<std::size_t>(kept)].model_unit ==
             table[static_cast<std::size_t>(now)].model_unit &&
         ShareAxes(LabelsOfFigure(kept), LabelsOfFigure(now));
}

std::vector<std::vector<int>> KeptRunGroups() {
  std::vector<std::vector<int>> groups;
  std::vector<bool> grouped(kFigureCount, false);
  for (int first = 0; first < kFigureCount; ++first) {
    if (grouped[static_cast<std::size_t>(first)]) continue;
    std::vector<int> group{first};
    for (int other = first + 1; other < kFigureCount; ++other) {
      if (KeptRunLiesBeneath(first, other)) {
        group.push_back(other);
        grouped[static_cast<std::size_t>(other)] = true;
      }
    }
    if (group.size() > 1) groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace cgene
