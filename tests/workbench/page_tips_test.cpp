// The page buttons' tooltips: the rows of each page, and how many of rows 16 to 30 wait there.
#include <gtest/gtest.h>

#include "workbench/describe/page_tips.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

TEST(PageTipsTest, TheForwardTipCountsTheRowsOfThePageTheFigureUses) {
  WindowState window;
  EXPECT_EQ(ForwardButtonTip(window), "Rows 16 to 30");  // before any figure
  const struct {
    const char* figure;
    const char* tip;
  } cases[] = {
      {"I 2-1", "Rows 16 to 30: no rows of this figure"},
      {"II 3-2", "Rows 16 to 30: 8 rows of this figure"},
      {"IV 2-2", "Rows 16 to 30: 15 rows of this figure"},
  };
  for (const auto& c : cases) {
    ApplyFigureSetup(window, FindFigure(c.figure).value());
    EXPECT_EQ(ForwardButtonTip(window), c.tip) << c.figure;
  }
  ApplyFigureSetup(window, FindFigure("I 2-1").value());
  window.Row(30).name = "Last row";
  EXPECT_EQ(ForwardButtonTip(window), "Rows 16 to 30: 1 row of this figure");
}

}  // namespace
}  // namespace cgene
