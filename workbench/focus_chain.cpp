#include "workbench/focus_chain.h"

#include "sheet/layout.h"
#include "workbench/figure_table.h"

namespace cgene {

FocusChain FocusChainOf(const WindowState& state) {
  FocusChain chain;
  chain.tab.push_back("EndProgram");
  for (int row = 1; row <= kRowCount; ++row) {
    const std::string n = std::to_string(row);
    const bool shown = layout::OnPageTwo(row) == state.page_two_shown;
    (shown ? chain.tab : chain.none).push_back("txt" + n);
    auto& limits = !shown ? chain.none : layout::LimitsEditable(row) ? chain.tab : chain.click;
    limits.insert(limits.end(), {"MinVal" + n, "MaxVal" + n});
  }
  chain.tab.insert(chain.tab.end(), {"Back", "Forward", "OutputFileName"});
  for (const FigureButton& button : FigureTable()) {
    chain.tab.push_back("cmd" + std::to_string(button.code));
  }
  chain.tab.push_back("Execute");
  return chain;
}

}  // namespace cgene
