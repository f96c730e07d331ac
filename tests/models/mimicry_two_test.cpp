/*
 * Runs the mimicry figures IV 2-1, IV 2-4 and IV 2-5 through RunFigure and checks the window
 * setup, data lines, messages and drawn shapes that come back. A default run writes three points
 * per plotted time, and Series picks one marker's values out of that interleaved order. The setup
 * and default checks loop over kFigures, while the tests that edit rows all start from IV 2-1 and
 * compare with its start values or with an unedited run.
 */
#include "models/mimicry_two.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "models/mimicry_model.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

struct Figure {
  const char* caption;
  const FigureEntry& entry;
  // Expected visibility of labels 7 and 8. IV 2-4 hides them but still draws the host and mimesis
  // points, so the flag says nothing about the data.
  bool host_labels_shown;
};

const Figure kFigures[] = {
    {"IV 2-1", mimicry_two::kFigureIV21, true},
    {"IV 2-4", mimicry_two::kFigureIV24, false},
    {"IV 2-5", mimicry_two::kFigureIV25, true},
};

// The points of one marker: every third line, from the parasite's "+" (0), the host's "o"
// (1) or the degree of mimesis "x" (2).
std::vector<double> Series(const testing::FigureRun& run, std::size_t marker) {
  std::vector<double> values;
  const auto points = Points(run);
  // The stride of 3 fits runs that plot all three markers: marker 2 takes indexes 2, 5, 8 and so
  // on. A run with row 5 set to 1 has one point per time and must not come through here.
  for (std::size_t i = marker; i < points.size(); i += 3) values.push_back(points[i].second);
  return values;
}

// A vertical label's caption without the line breaks between its characters.
std::string Unstacked(std::string caption) {
  std::erase(caption, '\r');
  return caption;
}

TEST(MimicryTwoTest, SetupsShareTheirRowsAndDifferInLabelsAndDefaults) {
  for (const Figure& f : kFigures) {
    const auto run = RunFigure(f.caption, f.entry);
    const WindowState& w = run.window;
    EXPECT_EQ(w.Row(3).value, "2") << f.caption;
    EXPECT_TRUE(w.Row(3).locked) << f.caption;
    EXPECT_TRUE(w.Row(4).HasIntegerMark() && w.Row(5).HasIntegerMark()) << f.caption;
    EXPECT_EQ(w.Row(4).max, "999999") << f.caption;
    EXPECT_EQ(w.Row(21).name, "Upb") << f.caption;
    EXPECT_TRUE(w.Row(22).name.empty()) << f.caption;
    EXPECT_EQ(Unstacked(w.Label(2).caption), "  +=Frequency of Ap") << f.caption;
    EXPECT_EQ(w.Label(7).visible, f.host_labels_shown) << f.caption;
    EXPECT_EQ(w.Label(8).visible, f.host_labels_shown) << f.caption;
  }
  const auto iv24 = RunFigure("IV 2-4", mimicry_two::kFigureIV24);
  EXPECT_EQ(iv24.window.Row(17).value, "-0.2");
  const auto iv25 = RunFigure("IV 2-5", mimicry_two::kFigureIV25);
  EXPECT_EQ(iv25.window.Row(14).value, "-0.05");
}

TEST(MimicryTwoTest, DefaultsPassTheSumTestAndDrawThreePointsPerTime) {
  for (const Figure& f : kFigures) {
    const auto run = RunFigure(f.caption, f.entry);
    EXPECT_TRUE(run.messages.empty()) << f.caption;
    // 51 times from 0 to 500, three lines each, make 153. ASSERT leaves the test on a mismatch, so
    // back() and the three-line slice of IV 2-1 below are not reached with a shorter file.
    ASSERT_EQ(run.lines.size(), 3u * 51u) << f.caption;
    EXPECT_EQ(run.lines.back().substr(0, 4), "500 ") << f.caption;
  }
  const auto iv21 = RunFigure("IV 2-1", mimicry_two::kFigureIV21);
  EXPECT_EQ(std::vector<std::string>(iv21.lines.begin(), iv21.lines.begin() + 3),
            (std::vector<std::string>{"0 0.4", "0 0.4", "0 0.52"}));
}

TEST(MimicryTwoTest, FrequenciesThatDoNotSumToOneDrawNothing) {
  // Each edit changes one value and leaves the others at their defaults, so a sum moves off 1. The
  // run must then give exactly one message and no output.
  for (const Edit& edit : {Edit{6, "0.5"}, Edit{7, "0.5"}}) {
    const auto run = RunFigure("IV 2-1", mimicry_two::kFigureIV21, {edit});
    EXPECT_EQ(run.messages, std::vector<std::string>{std::string(mimicry::kSumMessage)})
        << "row " << edit.row;
    EXPECT_TRUE(run.lines.empty()) << "row " << edit.row;
    EXPECT_TRUE(run.plot.Shapes().empty()) << "row " << edit.row;
  }
}

TEST(MimicryTwoTest, DefaultsShowTheFigures) {
  // IV 2-1: both species swing around 0.5 and the degree of mimesis stays near 0.5.
  const auto iv21 = RunFigure("IV 2-1", mimicry_two::kFigureIV21);
  for (std::size_t marker : {0u, 1u}) {
    const auto [low, high] = std::ranges::minmax(Series(iv21, marker));
    EXPECT_LT(low, 0.4) << marker;
    EXPECT_GT(high, 0.6) << marker;
  }
  // Mimesis starts at 0.52, already 0.02 from the middle, so the tolerance of 0.03 leaves little
  // room for drift.
  for (double mimesis : Series(iv21, 2)) EXPECT_NEAR(mimesis, 0.5, 0.03);

  // IV 2-4: the parasite's a goes to fixation, the host's a declines, mimesis falls to 0.
  const auto iv24 = RunFigure("IV 2-4", mimicry_two::kFigureIV24);
  EXPECT_GT(Series(iv24, 0).back(), 0.999);
  EXPECT_LT(Series(iv24, 1).back(), 0.01);
  EXPECT_LT(Series(iv24, 2).back(), 0.01);

  // IV 2-5: the host's a declines, the parasite follows, mimesis rises to 1.
  const auto iv25 = RunFigure("IV 2-5", mimicry_two::kFigureIV25);
  EXPECT_LT(Series(iv25, 1).back(), 0.001);
  EXPECT_LT(Series(iv25, 0).back(), 0.001);
  EXPECT_GT(Series(iv25, 2).back(), 0.999);
}

TEST(MimicryTwoTest, WithoutSelectionTheFrequenciesStayPut) {
  const auto run =
      RunFigure("IV 2-1", mimicry_two::kFigureIV21, {{10, "0"}, {11, "0"}, {12, "0"}, {13, "0"}});
  ASSERT_EQ(run.lines.size(), 3u * 51u);
  const double start[] = {0.4, 0.4, 0.52};  // p(a), h(a), 0.4 * 0.4 + 0.6 * 0.6
  for (std::size_t marker = 0; marker < 3; ++marker) {
    for (double y : Series(run, marker)) EXPECT_EQ(y, start[marker]) << marker;
  }
}

TEST(MimicryTwoTest, HostStaysWhenQExceedsTheRun) {
  // The Q-th parasite generation is that of t = Q - 1: Q = 500 reselects the host before
  // the last plotted time, Q = 501 only after it.
  struct Case {
    const char* q;
    bool host_moved;
  };
  for (const Case c : {Case{"500", true}, Case{"501", false}, Case{"999999", false}}) {
    const auto host = Series(RunFigure("IV 2-1", mimicry_two::kFigureIV21, {{4, c.q}}), 1);
    ASSERT_EQ(host.size(), 51u) << "Q=" << c.q;
    // This covers t = 0 to 490. With Q = 500 the host is reselected at t = 499, between the
    // plotted times 490 and 500, so only the last point may differ from 0.4.
    EXPECT_TRUE(std::all_of(host.begin(), host.end() - 1, [](double h) { return h == 0.4; }))
        << "Q=" << c.q;
    EXPECT_EQ(host.back() != 0.4, c.host_moved) << "Q=" << c.q;
  }
}

TEST(MimicryTwoTest, OnlyDegreeOfMimesisDrawsOnePointPerTime) {
  const auto full = RunFigure("IV 2-1", mimicry_two::kFigureIV21);
  const auto only = RunFigure("IV 2-1", mimicry_two::kFigureIV21, {{5, "1"}});
  ASSERT_EQ(only.lines.size(), 51u);
  for (std::size_t t = 0; t <= 50; ++t) EXPECT_EQ(only.lines[t], full.lines[3 * t + 2]) << t;
  // Each "x" is two strokes, which gives 102. A "+" left in the plot would add two more lines per
  // time and break the count.
  EXPECT_EQ(std::count_if(only.plot.Shapes().begin(), only.plot.Shapes().end(),
                          [](const Shape& s) { return s.kind == Shape::Kind::kLine; }),
            2 * 51);
}

TEST(MimicryTwoTest, IV24DrawsItsHostAndMimesisWithHiddenLabels) {
  const auto run = RunFigure("IV 2-4", mimicry_two::kFigureIV24);
  const auto& shapes = run.plot.Shapes();
  const auto circles = std::count_if(shapes.begin(), shapes.end(),
                                     [](const Shape& s) { return s.kind == Shape::Kind::kCircle; });
  EXPECT_EQ(circles, 51);
  // Five shapes per time make 255. The count is exact, so the plot may hold nothing besides the
  // markers.
  EXPECT_EQ(shapes.size(), 51u * (2 + 1 + 2));  // "+" and "x" are two lines each
}

}  // namespace
}  // namespace cgene
