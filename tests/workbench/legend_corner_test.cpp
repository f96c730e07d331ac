// The corner of the plot area where a kept run's legend hides the fewest shapes.
#include "workbench/view/legend_corner.h"

#include <gtest/gtest.h>

#include <vector>

#include "run/display_list.h"

namespace cgene {
namespace {

// A plot area of 1000 x 800 twips and a legend of 300 x 200: the boxes of its corners lie
// 30 twips inside the edges, from 30 to 330 or 670 to 970 across and 30 to 230 or 570 to 770
// down.
constexpr LegendRoom kRoom{1000, 800, 300, 200};

// A "+" of 40 twips' arms about (x, y), as the models draw their markers.
void Plus(DisplayList& plot, float x, float y) {
  plot.Line(x - 40, y, x + 40, y);
  plot.Line(x, y - 40, x, y + 40);
}

TEST(LegendCornerTest, TheBoxesStandInsideTheCorners) {
  const LegendBox top_right = LegendBoxAt(Corner::kTopRight, kRoom);
  EXPECT_EQ(top_right.left, 670);
  EXPECT_EQ(top_right.top, 30);
  const LegendBox bottom_left = LegendBoxAt(Corner::kBottomLeft, kRoom);
  EXPECT_EQ(bottom_left.left, 30);
  EXPECT_EQ(bottom_left.top, 570);
  EXPECT_EQ(bottom_left.width, 300);
  EXPECT_EQ(bottom_left.height, 200);
}

TEST(LegendCornerTest, TheLegendGoesWhereItHidesTheFewestShapes) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> kept, now;  // the markers of each drawing
    Corner corner;
  };
  const std::vector<Case> cases = {
      {"nothing drawn: the top right", {}, {}, Corner::kTopRight},
      {"curves that end at y = 1 in the top right",
       {{900, 100}, {950, 60}},
       {{800, 120}},
       Corner::kTopLeft},
      {"every corner but the bottom left taken",
       {{900, 100}},
       {{100, 100}, {900, 700}},
       Corner::kBottomLeft},
      {"the kept run's markers count with the new run's: the fewest in both",
       {{900, 700}, {950, 650}, {100, 700}},
       {{900, 100}, {950, 60}, {100, 100}},
       Corner::kTopLeft},
      {"a tie of three corners: the top left before the bottom ones",
       {{900, 100}, {100, 100}, {900, 700}},
       {{100, 700}, {910, 110}},
       Corner::kTopLeft},
  };
  for (const Case& c : cases) {
    DisplayList kept(1000, 800);
    DisplayList now(1000, 800);
    for (const auto& [x, y] : c.kept) Plus(kept, x, y);
    for (const auto& [x, y] : c.now) Plus(now, x, y);
    EXPECT_EQ(LegendCorner({kept.Shapes(), now.Shapes()}, kRoom), c.corner) << c.what;
  }
}

// A shape counts where any part of it reaches into a box, though its middle lies outside: a
// line across the box, a circle by its radius; a caption by the point it starts from.
TEST(LegendCornerTest, AShapeCountsWhereItReachesIntoABox) {
  DisplayList plot(1000, 800);
  plot.Line(500, 100, 1000, 100);  // across the top right box from outside it
  plot.Circle(350, 100, 25);       // its edge inside the top left box
  plot.Print(100, 700, "S=.01");   // the bottom left
  EXPECT_EQ(LegendCorner({plot.Shapes()}, kRoom), Corner::kBottomRight);

  // Counted drawing by drawing, a grown drawing only where it grew.
  LegendCornerTally tally(kRoom);
  tally.Count(plot.Shapes());
  DisplayList more(1000, 800);
  Plus(more, 900, 700);
  tally.Count(more.Shapes());
  EXPECT_EQ(tally.Fewest(), Corner::kTopRight);
}

}  // namespace
}  // namespace cgene
