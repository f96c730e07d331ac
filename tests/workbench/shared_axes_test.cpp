// Which runs share their axes, so that a kept run may lie beneath the run drawn now, and what
// the axes say to a plot that names them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The captions as they read, whichever way the window sets them: vertical ones without their
// line breaks, letter-spaced ones as the word they spell.
TEST(AxisCaptionsTest, TheCaptionsReadOnOneLine) {
  const AxisCaptions generations = CaptionsOfAxes(LabelsOf("II 3-4"));
  EXPECT_EQ(generations.x, "Generations");
  EXPECT_EQ(generations.y, (std::vector<std::string>{"+=Frequency of C", "0=ML value"}));
  EXPECT_EQ(CaptionsOfAxes(LabelsOf("I 2-5")).x, "Advantage (S)");

  const struct {
    const char* caption;
    const char* reads;
  } cases[] = {
      {"T i m e", "Time"},
      {"  G e n e r a t i o n s ", "Generations"},
      {"\xC3\xA9 t \xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // letters of two bytes
      {"Advantage (S)", "Advantage (S)"},
      {"a b cd", "a b cd"},       // a word among the letters: not spread out
      {"a  b", "a  b"},           // two spaces between letters
      {"S", "S"},                 // one letter
      {" \rS\ru\rr\rv", "Surv"},  // vertical
  };
  for (const auto& c : cases) {
    AxisLabels labels{};
    labels[kXCaptionLabel - 1] = {c.caption, true};
    EXPECT_EQ(CaptionsOfAxes(labels).x, c.reads) << c.caption;
  }
}

TEST(AxisCaptionsTest, HiddenCaptionsAreNoneAndTheEndsAreNumbersOfBothLabels) {
  AxisLabels labels = LabelsOf("II 3-4");
  labels[7 - 1].visible = false;
  labels[kXCaptionLabel - 1].visible = false;
  const AxisCaptions hidden = CaptionsOfAxes(labels);
  EXPECT_EQ(hidden.x, "");
  EXPECT_EQ(hidden.y, std::vector<std::string>{"+=Frequency of C"});
  EXPECT_EQ(hidden.x_ends, std::pair(0.0, 500.0));
  EXPECT_EQ(hidden.y_ends, std::pair(0.0, 1.0));

  // Figure II 6-1's x-axis ends at "VM*2", figure III 1-2's y-axis tops at "a/b": no numbers.
  EXPECT_EQ(CaptionsOfAxes(LabelsOf("II 6-1")).x_ends, std::nullopt);
  EXPECT_EQ(CaptionsOfAxes(LabelsOf("III 1-2")).y_ends, std::nullopt);
  labels[kXRightLabel - 1].visible = false;
  EXPECT_EQ(CaptionsOfAxes(labels).x_ends, std::nullopt);
}

}  // namespace
}  // namespace cgene
