// Which of the window's controls take the focus, and the order in which Tab visits them: the
// window sets its tab order and focus policies from it, and the page its Tab and the browser's
// own. Controls are named by their ids, the same in the window and on the page.
#pragma once

#include <string>
#include <vector>

#include "sheet/window_state.h"

namespace cgene {

struct FocusChain {
  // In Tab's order, round from the last to the first: "End", the value boxes of the page shown
  // in row order, each followed by its limits where they can be edited, the page buttons, the
  // output file's box, the figure buttons and "Repeat simulation". A locked box stays in it.
  std::vector<std::string> tab;
  // The read-only limits of the page shown, which a click focuses, so that their text can be
  // selected and copied, and Tab passes over. From one of them Tab goes on to the first of the
  // chain and Shift+Tab to the last.
  std::vector<std::string> click;
  // The boxes of the page not shown, hidden or covered: they take the focus neither way.
  std::vector<std::string> none;

  bool operator==(const FocusChain&) const = default;
};

FocusChain FocusChainOf(const WindowState& state);

}  // namespace cgene
