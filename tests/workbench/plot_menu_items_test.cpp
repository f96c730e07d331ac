// The plot's menu that the window and the page both show: keys a browser leaves to a page, and
// the items each state offers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "run/message_sink.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/sweep.h"
#include "workbench/view/plot_menu_items.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

TEST(PlotMenuItemsTest, EachItemHasKeysOfItsOwnThatNoBrowserKeepsForItself) {
  // Browsers open, close and switch their windows and tabs with these before a page sees them.
  const std::set<std::string_view> kept_by_browsers = {
      "Ctrl+N",       "Ctrl+Shift+N", "Ctrl+T",       "Ctrl+Shift+T", "Ctrl+W",
      "Ctrl+Shift+W", "Ctrl+Q",       "Ctrl+Shift+Q", "Ctrl+Tab",     "Ctrl+Shift+Tab"};
  std::set<std::string_view> texts, keys;
  for (const PlotMenuItem& item : kPlotMenuItems) {
    EXPECT_TRUE(texts.insert(item.text).second) << item.text;
    EXPECT_TRUE(keys.insert(item.keys).second) << item.keys;
    EXPECT_FALSE(kept_by_browsers.contains(item.keys)) << item.text << ": " << item.keys;
  }
}

TEST(PlotMenuItemsTest, TheStateOffersWhatThePlotShows) {
  RecordingMessages messages;
  Workbench workbench(messages);
  workbench.TypeOutputFileName("");
  const PlotMenuOffer none = {false, false, false, false, false, false, false, false, true};
  EXPECT_EQ(OfferedPlotMenuItems(workbench, false), none) << "before any run";

  workbench.SelectFigure(static_cast<std::int16_t>(*FindFigure("I 2-1")));
  const PlotMenuOffer ran = {true, true, true, true, true, false, true, false, true};
  EXPECT_EQ(OfferedPlotMenuItems(workbench, true), ran) << "after a run";
  workbench.KeepRun();
  EXPECT_TRUE(OfferedPlotMenuItems(workbench, true)[kForgetKeptRun]) << "a run kept";

  // A sweep shown hides the last run: its picture and table are the sweep's, but the last run
  // cannot be copied or kept; the sweep can be seen as its family or its summary.
  workbench.ShowSweep(std::make_shared<SweepResult>());
  const PlotMenuOffer swept = {true, true, true, false, false, true, true, true, true};
  EXPECT_EQ(OfferedPlotMenuItems(workbench, true), swept) << "a sweep shown";
}

}  // namespace
}  // namespace cgene
