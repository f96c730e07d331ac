// The plot area's menu, the same in the window and on the page: its items in their order, their
// texts, the shortcuts of the whole window that choose them, and which of them a state offers.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "workbench/workbench.h"

namespace cgene {

struct PlotMenuItem {
  std::string_view text;
  // The keys in the portable form both faces read ("Ctrl+Shift+K"): keys that every browser
  // leaves to a page where it can, and none that closes a browser's window or tab.
  std::string_view keys;
  bool after_separator;  // the item opens a group of its own
};

inline constexpr std::size_t kPlotMenuItemCount = 9;
inline constexpr std::array<PlotMenuItem, kPlotMenuItemCount> kPlotMenuItems = {{
    {"Save picture...", "Ctrl+S", false},
    {"Copy picture", "Ctrl+Shift+C", false},
    {"Save data as CSV...", "Ctrl+Shift+S", false},
    {"Copy data", "Ctrl+Shift+D", false},
    {"Keep this run", "Ctrl+Shift+K", true},
    {"Forget the kept run", "Ctrl+Shift+F", false},
    {"Sweep a row...", "Ctrl+Shift+L", false},
    {"Sweep view...", "Ctrl+Shift+V", false},
    {"About this figure", "F1", true},
}};

// The items by their place in the menu.
enum PlotMenuPlace : std::size_t {
  kSavePicture,
  kCopyPicture,
  kSaveData,
  kCopyData,
  kKeepRun,
  kForgetKeptRun,
  kSweepRow,
  kSweepView,
  kAboutFigure,
};

using PlotMenuOffer = std::array<bool, kPlotMenuItemCount>;

// Only what the plot shows, a run or a sweep, can be saved or its picture copied; only the last
// run, while no sweep hides it, can be copied or kept; only a kept run forgotten; only a sheet
// with a row that may sweep (`sweepable_rows`) swept; only a sweep shown seen as its family or
// its summary. "About this figure" says what it will show
// before any figure too.
PlotMenuOffer OfferedPlotMenuItems(const Workbench& workbench, bool sweepable_rows);

}  // namespace cgene
