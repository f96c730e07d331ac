#include "run/display_list.h"

#include <gtest/gtest.h>

namespace cgene {
namespace {

TEST(DisplayListTest, KeepsAShapeOnceWhenItRepeatsWithinATwip) {
  DisplayList plot;
  plot.Line(10.0f, 20.0f, 90.0f, 20.0f);
  plot.Line(10.2f, 20.3f, 90.2f, 20.3f);  // the same pixels
  plot.Circle(10.0f, 20.0f, 20.0f);       // another kind at the same place
  plot.Line(11.0f, 20.0f, 91.0f, 20.0f);  // a twip further
  plot.Print(10.0f, 20.0f, "A");
  plot.Print(10.0f, 20.0f, "A");  // texts are always kept
  EXPECT_EQ(plot.Shapes().size(), 5u);
  EXPECT_EQ(plot.Shapes()[0].x1, 10.0f);
  EXPECT_EQ(plot.Texts().size(), 2u);
}

TEST(DisplayListTest, ADenseCurveGrowsWithItsLengthNotItsPoints) {
  DisplayList plot;
  // A million markers along 1000 twips: about one kept per twip.
  for (int i = 0; i < 1000000; ++i) {
    const float x = static_cast<float>(i) / 1000.0f;
    plot.Line(x - 40, 100, x + 40, 100);
    plot.Line(x, 60, x, 140);
  }
  EXPECT_LE(plot.Shapes().size(), 2u * 1001u);
  plot.Clear();
  plot.Line(0, 100, 0, 100);
  EXPECT_EQ(plot.Shapes().size(), 1u);
}

TEST(DisplayListTest, AClearedDrawingHidesNothingOfTheNext) {
  DisplayList plot;
  for (int i = 0; i < 5; ++i) plot.Line(static_cast<float>(i), 0, 0, 0);
  plot.Clear();
  plot.Line(7, 0, 0, 0);
  plot.Line(0, 0, 0, 0);  // the first shape of the cleared drawing, new in this one
  plot.Line(7, 0, 0, 0);  // a repeat of this drawing's first shape
  ASSERT_EQ(plot.Shapes().size(), 2u);
  EXPECT_EQ(plot.Shapes()[0].x1, 7.0f);
  EXPECT_EQ(plot.Shapes()[1].x1, 0.0f);
}

}  // namespace
}  // namespace cgene
