#include "workbench/describe/page_tips.h"

namespace cgene {

std::string ForwardButtonTip(const WindowState& state) {
  std::string tip(layout::kForwardText.name);  // the rows of the second page
  if (state.title_tag.empty()) return tip;
  int used = 0;
  for (int row = layout::FirstRowOfPage(true); row <= kRowCount; ++row) {
    if (!state.Row(row).name.empty()) ++used;
  }
  tip += ": ";
  tip += used == 0 ? std::string("no rows") : std::to_string(used) + (used == 1 ? " row" : " rows");
  return tip + " of this figure";
}

}  // namespace cgene
