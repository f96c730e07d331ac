// Which runs share their axes, so that a kept run may lie beneath the run drawn now.
#include <gtest/gtest.h>

#include <string>

#include "workbench/figure_table.h"
#include "workbench/shared_axes.h"

namespace cgene {
namespace {

AxisLabels LabelsOf(const std::string& figure) {
  WindowState window;
  ApplyFigureSetup(window, FindFigure(figure).value());
  return window.labels;
}

TEST(SharedAxesTest, FiguresShareTheirAxesWhenTheirCaptionsAgreeWhateverTheirScales) {
  const struct {
    const char* kept;
    const char* now;
    bool shared;
    const char* why;
  } cases[] = {
      {"I 2-1", "I 2-1", true, "the same figure"},
      {"II 5-1 A", "II 5-1 B", true, "the same captions, other numbers at the axes' ends"},
      {"II 5-1 A", "II 5-1 C", true, "the same captions, other numbers at the axes' ends"},
      {"I 2-1", "I 2-4", true, "the x-axis ends at 500 and at 50000"},
      {"II 3-1", "II 3-4", true, "the same two vertical captions"},
      {"I 2-1", "II 5-1 A", true, "the frequency of C over the generations"},
      {"I 2-1", "IV 2-2", false, "three curves of other quantities"},
      {"IV 2-1", "IV 2-2", false, "the frequencies of other genes"},
      {"I 2-1", "II 2-1", false, "\"Time\" under the x-axis, not \"Generations\""},
      {"I 2-1", "I 2-5", false, "the advantage along the x-axis"},
      {"II 6-1", "II 6-2", false, "other curves over the same time"},
      {"III 1-2", "III 2-2", false, "other populations over the same generations"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShareAxes(LabelsOf(c.kept), LabelsOf(c.now)), c.shared)
        << c.kept << " / " << c.now << ": " << c.why;
    EXPECT_EQ(ShareAxes(LabelsOf(c.now), LabelsOf(c.kept)), c.shared)
        << c.now << " / " << c.kept << ": " << c.why;
  }
}

TEST(SharedAxesTest, ACaptionCountsAsShownAndAsItReads) {
  const AxisLabels figure = LabelsOf("IV 2-1");
  AxisLabels hidden = figure;
  hidden[7].visible = false;  // the third caption hidden: a curve less on the plot
  EXPECT_FALSE(ShareAxes(figure, hidden));

  AxisLabels placed = figure;
  placed[4].caption = "   " + placed[4].caption + " ";  // the blanks that centre it
  EXPECT_TRUE(ShareAxes(figure, placed));

  AxisLabels rescaled = figure;
  for (const int scale : {1, 3, 4, 6, 9, 10, 11, 12}) rescaled[scale - 1] = {"7", true};
  EXPECT_TRUE(ShareAxes(figure, rescaled));
}

}  // namespace
}  // namespace cgene
