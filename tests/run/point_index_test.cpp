#include "run/point_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "run/run_driver.h"
#include "sheet/form_procedures.h"
#include "tests/support/data_lines.h"

namespace cgene {
namespace {

constexpr float kWidth = 1000.0f;
constexpr float kHeight = 2000.0f;

// x and y are fractions of the plot as the model passes them. Tests also use values outside 0 to
// 1, so the y here can differ from the one that is drawn and written.
struct Point {
  const char* marker;
  double x, y;
};

// A run of the given points on a plot of 1000 x 2000 twips with row 1 at 500, its data-file
// lines kept in memory.
class PointIndexTest : public ::testing::Test {
 protected:
  PointIndexTest() {
    ApplyCommonStart(window_);
    window_.title_tag = "0";
    window_.output_file_name = "points.txt";
  }

  // The model lambda captures nothing, so it reaches the points through the static pointer. The
  // points must be in points_ before RunModel starts.
  void Run(std::vector<Point> points) {
    points_ = std::move(points);
    RunServices services{plot_, messages_, seeds_};
    services.data_in_memory = &data_;
    RunModel(window_, services, [](RunContext& run) {
      for (const Point& p : *current) {
        // PlotPoint clamps the variable it is given. The copy leaves points_ with the original y,
        // which tests use to work out the expected position.
        double y = p.y;
        run.PlotPoint(p.marker, p.x, y);
      }
    });
  }

  std::vector<std::string> Lines() const { return testing::DataLines(data_); }

  // Where PlotPoint puts the middle of a marker, in twips.
  static float Px(double x) { return static_cast<float>(kWidth * x); }
  // The plot leaves 20 twips at the top: y = 1 gives 20, y = 0.5 gives 1010 and y = 0 gives 2000,
  // the bottom edge.
  static float Py(double y) { return static_cast<float>(kHeight * 0.99 * (1 - y) + 20); }

  // Run replaces the contents of points_ but not the object, so setting the pointer once per test
  // serves repeated runs.
  void SetUp() override { current = &points_; }

  static inline const std::vector<Point>* current = nullptr;
  std::vector<Point> points_;
  WindowState window_;
  DisplayList plot_{kWidth, kHeight};
  RecordingMessages messages_;
  SeedSource seeds_;
  std::string data_;
};

// The lines and the indexed markers differ in number: "*" gets a line but no marker. It comes last
// here, so marker i still matches line i.
TEST_F(PointIndexTest, AMarkerReadsAsItsDataFileLine) {
  Run({{"+", 0.1, 0.05},
       {"x", 0.2, 1.25},  // clamped: its line reads 1
       {"o", 0.3, 0.123456789012345678},
       {"+", 1.0 / 3.0, 0.5},
       {"*", 0.5, 0.5}});  // draws nothing, but has its line
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  const PointIndex index(plot_);
  EXPECT_EQ(index.Size(), 4u);
  const std::string markers = "+xo+";
  for (std::size_t i = 0; i < 4; ++i) {
    // Point 1 was given y = 1.25 but drawn at 1, so it must be looked for at 20 twips, not above
    // the plot.
    const double y = i == 1 ? 1.0 : points_[i].y;
    const auto reading = index.Nearest(Px(points_[i].x), Py(y), 1.0f);
    ASSERT_TRUE(reading) << "point " << i;
    EXPECT_EQ(reading->line, lines[i]) << "point " << i;
    EXPECT_EQ(reading->marker, markers[i]) << "point " << i;
  }
  // The first field is x times row 1: 0.1 x 500 = 50.
  EXPECT_EQ(index.Nearest(Px(0.1), Py(0.05), 1.0f)->line, "50 0.05");
  // The closest drawn marker is the one at x = 1/3, about 167 twips away and well outside the
  // radius of 30.
  EXPECT_FALSE(index.Nearest(Px(0.5), Py(0.5), 30.0f));  // only the marker that draws nothing
}

TEST_F(PointIndexTest, OnlyAMarkerWithinTheRadiusIsFound) {
  Run({{"+", 0.5, 0.5}, {"+", 0.7, 0.5}});
  const PointIndex index(plot_);
  const float x = Px(0.5);
  const float y = Py(0.5);
  struct Case {
    float dx, dy;
    const char* line;  // nullptr: nothing found
  };
  // The radius is 60 and the distance is measured straight: (42, 42) is 59.4 away and found, (43,
  // 43) is 60.8 away and not. With dx = 150 the position is x = 650, which is 50 from the second
  // marker at 700, so that one is read.
  const Case cases[] = {
      {0, 0, "250 0.5"},   {59, 0, "250 0.5"},      {0, -59, "250 0.5"}, {42, 42, "250 0.5"},
      {61, 0, nullptr},    {-61, 0, nullptr},       {0, 61, nullptr},    {43, 43, nullptr},
      {150, 0, "350 0.5"}, {-1000, -1000, nullptr},
  };
  for (const Case& c : cases) {
    const auto reading = index.Nearest(x + c.dx, y + c.dy, 60.0f);
    if (c.line == nullptr) {
      EXPECT_FALSE(reading) << "dx=" << c.dx << " dy=" << c.dy;
    } else {
      ASSERT_TRUE(reading) << "dx=" << c.dx << " dy=" << c.dy;
      EXPECT_EQ(reading->line, c.line) << "dx=" << c.dx << " dy=" << c.dy;
    }
  }
  EXPECT_FALSE(PointIndex().Nearest(x, y, 60.0f));
}

// All three markers lie 100 twips from the position asked, two at x = 400 and one at 600. The
// order of drawing alone decides, so "x" also wins over the "o" on the other side.
TEST_F(PointIndexTest, OfTwoMarkersAtOneDistanceTheOneOnTopIsRead) {
  Run({{"+", 0.4, 0.5}, {"o", 0.6, 0.5}, {"x", 0.4, 0.5}});
  const auto reading = PointIndex(plot_).Nearest(Px(0.5), Py(0.5), 150.0f);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->marker, 'x');  // drawn last, over the "+"
}

// The first two points fall at x = 3000 and x = -2000 and are left out of the index. The third
// lies exactly on the lower left corner, which still counts as inside.
TEST_F(PointIndexTest, AMarkerOutsideThePlotAreaIsNotFound) {
  Run({{"+", 3.0, 0.5}, {"+", -2.0, 0.5}, {"+", 0.0, 0.0}});
  const PointIndex index(plot_);
  EXPECT_EQ(index.Size(), 1u);
  EXPECT_TRUE(index.Nearest(0.0f, Py(0.0), 10.0f));
  EXPECT_FALSE(index.Nearest(kWidth, Py(0.5), 200.0f));
}

// The curve each point is read as: a run of curves one after another, one of curves side by
// side, and curves that end in a column of points at one x.
TEST_F(PointIndexTest, PointsBelongToTheirCurves) {
  struct Case {
    const char* name;
    std::vector<Point> points;
    std::vector<int> curves;  // of each point, in order
  };
  // Curves are numbered from 1. An x that goes back starts a new curve, as at the third point of
  // the first case. Points sharing an x can be two curves or one column: the second case pairs
  // them from the first x on, while the third starts with a single point, so its three points at
  // 0.5 stay in curve 1.
  const Case cases[] = {
      {"one after another",
       {{"+", 0.0, 0.1}, {"+", 0.5, 0.2}, {"+", 0.0, 0.3}, {"+", 0.5, 0.4}, {"+", 0.9, 0.5}},
       {1, 1, 2, 2, 2}},
      {"side by side",
       {{"+", 0.0, 0.1}, {"+", 0.0, 0.6}, {"+", 0.5, 0.2}, {"+", 0.5, 0.7}},
       {1, 2, 1, 2}},
      {"ending in a column",
       {{"+", 0.0, 0.9}, {"+", 0.5, 0.8}, {"+", 0.5, 0.6}, {"+", 0.5, 0.4}, {"+", 0.0, 0.7}},
       {1, 1, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    plot_.Clear();
    Run(c.points);
    const PointIndex index(plot_);
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      const auto reading = index.Nearest(Px(c.points[i].x), Py(c.points[i].y), 1.0f);
      ASSERT_TRUE(reading) << c.name << " point " << i;
      EXPECT_EQ(reading->curve, c.curves[i]) << c.name << " point " << i;
    }
  }
}

// Each marker counts its own curves: "o" and "x" drawn beside the "+" at every x.
TEST_F(PointIndexTest, EachMarkerNumbersItsOwnCurves) {
  // Were the numbering shared, the "o" at x = 0 would be a second curve beside the "+", as in the
  // side by side case. Here "o" and "x" both start at 1.
  Run({{"+", 0.0, 0.1}, {"o", 0.0, 0.5}, {"+", 0.5, 0.2}, {"o", 0.5, 0.6}, {"x", 0.9, 0.9}});
  const PointIndex index(plot_);
  EXPECT_EQ(index.Nearest(Px(0.5), Py(0.6), 1.0f)->curve, 1);
  EXPECT_EQ(index.Nearest(Px(0.5), Py(0.6), 1.0f)->marker, 'o');
  EXPECT_EQ(index.Nearest(Px(0.9), Py(0.9), 1.0f)->curve, 1);
}

// A point reads with the caption its drawing names its curve by; a curve left unnamed, or any
// curve of a drawing begun again, reads with none.
TEST_F(PointIndexTest, APointReadsWithTheCaptionOfItsCurve) {
  const std::vector<Point> side_by_side = {
      {"+", 0.0, 0.1}, {"+", 0.0, 0.6}, {"+", 0.5, 0.2}, {"+", 0.5, 0.7}};
  Run(side_by_side);
  plot_.NameCurves({"lower"});
  const PointIndex named(plot_);
  EXPECT_EQ(named.Nearest(Px(0.5), Py(0.2), 1.0f)->caption, "lower");
  EXPECT_EQ(named.Nearest(Px(0.5), Py(0.7), 1.0f)->caption, "");

  Run(side_by_side);
  EXPECT_EQ(PointIndex(plot_).Nearest(Px(0.5), Py(0.2), 1.0f)->caption, "");
}

}  // namespace
}  // namespace cgene
