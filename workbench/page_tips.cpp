#include "workbench/page_tips.h"

namespace cgene {

std::string ForwardButtonTip(const WindowState& state) {
  std::string tip = "Rows 16 to 30";
  if (state.title_tag.empty()) return tip;
  int used = 0;
  for (int row = 16; row <= kRowCount; ++row) {
    if (!state.Row(row).name.empty()) ++used;
  }
  tip += ": ";
  tip += used == 0 ? std::string("no rows") : std::to_string(used) + (used == 1 ? " row" : " rows");
  return tip + " of this figure";
}

}  // namespace cgene
