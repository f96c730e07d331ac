#include "workbench/view/focus_chain.h"

#include "sheet/control_ids.h"
#include "sheet/layout.h"
#include "workbench/figure_table.h"

namespace cgene {

FocusChain FocusChainOf(const WindowState& state) {
  FocusChain chain;
  chain.tab.emplace_back(kEndId);
  for (int row = 1; row <= kRowCount; ++row) {
    const bool shown = layout::OnPageTwo(row) == state.page_two_shown;
    (shown ? chain.tab : chain.none).push_back(ValueBoxId(row));
    auto& limits = !shown ? chain.none : layout::LimitsEditable(row) ? chain.tab : chain.click;
    limits.insert(limits.end(), {MinimumBoxId(row), MaximumBoxId(row)});
  }
  chain.tab.insert(chain.tab.end(),
                   {std::string(kBackId), std::string(kForwardId), std::string(kOutputFileNameId)});
  for (const FigureButton& button : FigureTable()) {
    chain.tab.push_back(FigureButtonId(button.code));
  }
  chain.tab.emplace_back(kExecuteId);
  return chain;
}

}  // namespace cgene
