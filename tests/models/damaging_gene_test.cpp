#include "models/damaging_gene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_stopped.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

TEST(DamagingGeneTest, SetupPutsSOnTheBottomAxisAndKeepsItsRowsFractional) {
  const auto run = RunFigure("V 3-1", damaging_gene::kFigureV31);
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(1).name, "Max. value of S");
  EXPECT_FALSE(w.Row(1).HasIntegerMark());
  EXPECT_FALSE(w.Row(2).HasIntegerMark());
  EXPECT_TRUE(w.Row(3).HasIntegerMark());
  EXPECT_EQ(w.Row(6).value, "0.00001");
  EXPECT_TRUE(w.Row(7).name.empty());
  EXPECT_EQ(w.Label(2).caption, " \r \r \r \r \r \r \r \r \rC\re");
  EXPECT_EQ(w.Label(5).caption, "S");
  EXPECT_EQ(w.Label(6).caption, "0.005");  // the setup's ".005" as the run reads row 1

  // Leaving the boxes of rows 1 and 2 keeps their fractions.
  const auto edited = RunFigure("V 3-1", damaging_gene::kFigureV31, {{1, "0.005"}, {2, "0.0001"}});
  EXPECT_EQ(edited.window.Row(1).value, "0.005");
  EXPECT_EQ(edited.window.Row(2).value, "0.0001");
  EXPECT_EQ(edited.lines, run.lines);
}

TEST(DamagingGeneTest, DefaultsDrawThreeCurvesFallingAsVOverS) {
  const auto run = RunFigure("V 3-1", damaging_gene::kFigureV31);
  ASSERT_EQ(run.lines.size(), 3u * 51u);
  const auto points = Points(run);
  const double last_values[] = {0.020000004172326, 0.010000002086163, 0.0020000004172326};
  for (int curve = 0; curve < 3; ++curve) {
    EXPECT_EQ(run.lines[curve * 51], "0 1") << "curve " << curve;
    // The 32-bit sums of the step end just below the maximum of S.
    EXPECT_EQ(points[curve * 51 + 50].first, 0.0049999990686774) << "curve " << curve;
    EXPECT_EQ(points[curve * 51 + 50].second, last_values[curve]) << "curve " << curve;
  }
  // Curve 1 (V = 0.0001) stays at 1 up to S = V, then falls.
  EXPECT_EQ(run.lines[1], "9.99999997089617e-05 1");
  EXPECT_EQ(run.lines[2], "0.000199999999417923 0.500000012631063");
  for (std::size_t p = 2; p < 51; ++p) EXPECT_LT(points[p].second, points[p - 1].second) << p;
  EXPECT_TRUE(run.messages.empty());
}

TEST(DamagingGeneTest, FrequencyOfArisingShapesTheCurve) {
  struct Case {
    std::vector<Edit> edits;
    std::vector<double> ys;  // of curve 1
  };
  const Case cases[] = {
      {{{3, "1"}, {4, "0"}, {1, "0.0005"}}, {1, 0, 0, 0, 0, 0}},      // only S = 0 keeps it
      {{{3, "1"}, {4, "0.001"}, {1, "0.0005"}}, {1, 1, 1, 1, 1, 1}},  // V above every S
  };
  for (const Case& c : cases) {
    const auto points = Points(RunFigure("V 3-1", damaging_gene::kFigureV31, c.edits));
    ASSERT_EQ(points.size(), c.ys.size()) << "V " << c.edits[1].text;
    for (std::size_t p = 0; p < points.size(); ++p) {
      EXPECT_EQ(points[p].second, c.ys[p]) << "V " << c.edits[1].text << " point " << p;
    }
  }
}

TEST(DamagingGeneTest, CurveCountSelectsTheRowsOfV) {
  const auto one = RunFigure("V 3-1", damaging_gene::kFigureV31, {{3, "1"}});
  const auto all = RunFigure("V 3-1", damaging_gene::kFigureV31);
  EXPECT_EQ(one.lines, std::vector<std::string>(all.lines.begin(), all.lines.begin() + 51));
}

TEST(DamagingGeneTest, DegenerateRangesOfSEndCleanly) {
  struct Case {
    std::vector<Edit> edits;
    std::vector<std::string> lines;
    std::vector<std::string> messages;
  };
  const std::vector<std::string> three_starts = {"0 1", "0 1", "0 1"};
  const std::vector<std::string> stalled = {kStalledStepMessage};
  const Case cases[] = {
      {{{2, "0.01"}}, three_starts, {}},   // step beyond the maximum
      {{{1, "0"}}, three_starts, {}},      // maximum 0: the point S = 0 at the left edge
      {{{2, "0"}}, {"0 1"}, stalled},      // a step that never moves S on
      {{{2, "1e-50"}}, {"0 1"}, stalled},  // 0 as a 32-bit step
      {{{1, "0"}, {2, "0"}}, {"0 1"}, stalled},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("V 3-1", damaging_gene::kFigureV31, c.edits);
    const std::string name = "row " + std::to_string(c.edits[0].row) + " = " + c.edits[0].text;
    EXPECT_EQ(run.lines, c.lines) << name;
    EXPECT_EQ(run.messages, c.messages) << name;
  }
}

}  // namespace
}  // namespace cgene
