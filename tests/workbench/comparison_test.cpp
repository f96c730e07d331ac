// Exploring a figure: a point read back from the drawing, a run kept to compare with, and the
// data of a run without its data file.
#include <gtest/gtest.h>

#include <set>

#include "run/data_file.h"
#include "run/point_index.h"
#include "sheet/number_text.h"
#include "tests/support/data_lines.h"
#include "tests/support/figure_harness.h"
#include "workbench/figure_table.h"
#include "workbench/record/run_data.h"
#include "workbench/record/run_record.h"
#include "workbench/view/run_legend.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

class ComparisonTest : public ::testing::Test {
 protected:
  // Runs figure `code` with its button, then types the edits and repeats once when given,
  // writing the data file `name`.
  void RunFigure(Workbench& workbench, int code, const std::vector<testing::Edit>& edits,
                 const std::string& name) {
    workbench.Seeds().fixed = 7;
    workbench.TypeOutputFileName(name.empty() ? "" : dir_.Path(name));
    workbench.SelectFigure(static_cast<std::int16_t>(code));
    for (const testing::Edit& edit : edits) {
      workbench.TypeValue(edit.row, edit.text);
      workbench.LeaveValueBox(edit.row);
    }
    if (!edits.empty()) workbench.RunSimulation();
  }

  testing::TempDir dir_;
  RecordingMessages messages_;
};

std::string LineOf(const KeptMarker& marker) {
  char text[kMaxPointText];
  return std::string(text, WritePointText(text, marker.a, marker.b));
}

// In every figure of the catalogue the markers that the drawing keeps hold the lines of the
// data file, in the file's order, and each reads back, at its place, as one of them.
TEST_F(ComparisonTest, EveryKeptMarkerReadsAsItsLineInEveryFigure) {
  for (int code = 0; code < kFigureCount; ++code) {
    Workbench workbench(messages_);
    RunFigure(workbench, code, {}, "points.txt");
    const std::vector<std::string> lines =
        testing::DataLines(testing::ReadFile(dir_.Path("points.txt")));
    const std::set<std::string> all_lines(lines.begin(), lines.end());
    const DisplayList& plot = workbench.Plot();
    const PointIndex index(plot);
    std::size_t next_line = 0;
    for (const KeptMarker& marker : plot.Markers()) {
      while (next_line < lines.size() && lines[next_line] != LineOf(marker)) ++next_line;
      ASSERT_LT(next_line, lines.size()) << "figure " << code << ": " << LineOf(marker);
      const Shape& shape = plot.Shapes()[marker.first_shape];
      const bool circle = shape.kind == Shape::Kind::kCircle;
      const float x = circle ? shape.x1 : (shape.x1 + shape.x2) / 2;
      const float y = circle ? shape.y1 : (shape.y1 + shape.y2) / 2;
      // Outside the plot area nothing is found; a marker drawn later at the same place wins.
      if (const auto reading = index.Nearest(x, y, 0.0f)) {
        EXPECT_TRUE(all_lines.contains(reading->line)) << "figure " << code;
      }
    }
    EXPECT_GT(index.Size(), 0u) << "figure " << code;
  }
}

TEST_F(ComparisonTest, AKeptRunStaysWhileLaterRunsDrawAndGoesWhenForgotten) {
  Workbench workbench(messages_);
  workbench.KeepRun();  // nothing to keep before a run
  EXPECT_EQ(workbench.Kept(), nullptr);
  RunFigure(workbench, 0, {}, "");
  const std::size_t shapes = workbench.Plot().Shapes().size();
  workbench.KeepRun();
  workbench.TypeValue(3, "2");
  workbench.LeaveValueBox(3);
  workbench.RunSimulation();
  workbench.SelectFigure(6);
  ASSERT_NE(workbench.Kept(), nullptr);
  EXPECT_EQ(workbench.Kept()->plot.Shapes().size(), shapes);
  EXPECT_EQ(workbench.Kept()->sheet.figure, 0);
  EXPECT_EQ(workbench.Kept()->sheet.rows[2].value, "5");
  workbench.ForgetKeptRun();
  EXPECT_EQ(workbench.Kept(), nullptr);
}

// Beneath a figure outside its group the kept run is not shown, but stays kept: it shows again
// beneath the next run of its group, and the picture's record still holds it.
TEST_F(ComparisonTest, AKeptRunLiesBeneathRunsOfItsGroupOnly) {
  Workbench workbench(messages_);
  RunFigure(workbench, *FindFigure("II 5-1 A"), {}, "");
  workbench.KeepRun();
  const Workbench::KeptRun* kept = workbench.Kept();
  EXPECT_EQ(workbench.KeptBeneath(), kept);
  workbench.SelectFigure(static_cast<std::int16_t>(*FindFigure("II 5-1 C")));
  EXPECT_EQ(workbench.KeptBeneath(), kept);
  workbench.SelectFigure(static_cast<std::int16_t>(*FindFigure("IV 2-2")));
  EXPECT_EQ(workbench.KeptBeneath(), nullptr);
  EXPECT_EQ(workbench.Kept(), kept);
  EXPECT_TRUE(RecordOfLastRun(workbench)->kept);
  workbench.SelectFigure(static_cast<std::int16_t>(*FindFigure("I 2-1")));
  EXPECT_EQ(workbench.KeptBeneath(), nullptr);  // "Generations" and "Frequency" of another model
  workbench.SelectFigure(static_cast<std::int16_t>(*FindFigure("II 5-1 B")));
  EXPECT_EQ(workbench.KeptBeneath(), kept);
}

TEST_F(ComparisonTest, TheLegendNamesTheFigureAndTheRowsChanged) {
  struct Case {
    const char* name;
    int code;
    std::vector<testing::Edit> edits;
    const char* legend;
  };
  const Case cases[] = {
      {"the button's run", 0, {}, "Fig. I 2-1 (defaults)"},
      {"two rows changed",
       0,
       {{3, "2"}, {5, "0.05"}},
       "Fig. I 2-1: Number of curves = 2, S for curve 1 = 0.05"},
      {"a row typed as it was", 0, {{3, "5"}}, "Fig. I 2-1 (defaults)"},
      {"the rows that follow the mean life",
       15,
       {{5, "30"}},
       "Fig. II 5-2: Number of generations = 90, ML = 30, Kl = 0.0327838995178868"},
  };
  for (const Case& c : cases) {
    Workbench workbench(messages_);
    RunFigure(workbench, c.code, c.edits, "");
    EXPECT_EQ(RunLegend(*workbench.LastRunSheet()), c.legend) << c.name;
  }
}

// The record of a picture holds the kept run's sheet too; its replay rebuilds the kept run
// first, then the last, each to the last digit of its data file.
TEST_F(ComparisonTest, TheRecordReplaysTheKeptRunAndTheLast) {
  Workbench original(messages_);
  RunFigure(original, 11, {{1, "300"}}, "kept.txt");  // the random figure, seed 7
  original.KeepRun();
  original.TypeOutputFileName(dir_.Path("last.txt"));
  original.SelectFigure(0);
  const RunRecord record = *RecordOfLastRun(original);
  ASSERT_TRUE(record.kept);
  EXPECT_EQ(record.kept->seed, 7u);

  const auto parsed = ParseRecord(RecordText(record));
  ASSERT_TRUE(std::holds_alternative<RunRecord>(parsed)) << std::get<std::string>(parsed);
  const RunRecord& read = std::get<RunRecord>(parsed);
  ASSERT_TRUE(read.kept);
  EXPECT_EQ(read.kept->figure, 11);
  EXPECT_TRUE(read.kept->repeated);
  EXPECT_EQ(read.kept->rows[0].value, "300");

  Workbench replayed(messages_);
  replayed.TypeOutputFileName(dir_.Path("kept again.txt"));
  ReplayRun(replayed, *read.kept);
  replayed.KeepRun();
  replayed.TypeOutputFileName(dir_.Path("last again.txt"));
  ReplayRun(replayed, read);
  EXPECT_EQ(testing::ReadFile(dir_.Path("kept again.txt")),
            testing::ReadFile(dir_.Path("kept.txt")));
  EXPECT_EQ(testing::ReadFile(dir_.Path("last again.txt")),
            testing::ReadFile(dir_.Path("last.txt")));

  Workbench both(messages_);
  both.TypeOutputFileName("");
  Replay(both, read);
  ASSERT_NE(both.Kept(), nullptr);
  EXPECT_EQ(both.Kept()->plot.Shapes().size(), original.Kept()->plot.Shapes().size());
  EXPECT_EQ(both.KeptBeneath(), nullptr);  // II 3-4 is not of I 2-1's group
  EXPECT_EQ(both.Plot().Shapes().size(), original.Plot().Shapes().size());
}

TEST_F(ComparisonTest, ARecordWithoutAKeptRunParsesAndAKeptRunMustBeWhole) {
  Workbench workbench(messages_);
  RunFigure(workbench, 0, {}, "");
  const std::string text = RecordText(*RecordOfLastRun(workbench));
  EXPECT_EQ(text.find("kept"), std::string::npos);
  const auto parsed = ParseRecord(text);
  ASSERT_TRUE(std::holds_alternative<RunRecord>(parsed));
  EXPECT_FALSE(std::get<RunRecord>(parsed).kept);

  std::string damaged = text;
  damaged.insert(1, R"("kept":{"figure":40,"repeated":false,"seed":null,"rows":[]},)");
  const auto rejected = ParseRecord(damaged);
  ASSERT_TRUE(std::holds_alternative<std::string>(rejected));
  EXPECT_EQ(std::get<std::string>(rejected),
            "the kept run: \"figure\" is not a figure code from 0 to 30");
}

// The data of the last run as its data file holds them, also when the box is empty, for a
// figure's button, for a repeat and for the random figure with the seed it took.
TEST_F(ComparisonTest, TheDataOfTheLastRunAreTheBytesOfItsDataFile) {
  struct Case {
    const char* name;
    int code;
    std::vector<testing::Edit> edits;
  };
  const Case cases[] = {{"I 2-1 by its button", 0, {}},
                        {"I 2-1 repeated, two curves a step of 7", 0, {{3, "2"}, {2, "7"}}},
                        {"II 3-4, the random figure", 11, {}},
                        {"II 2-2 repeated", 7, {{3, "0.5"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workbench with_file(messages_);
    RunFigure(with_file, c.code, c.edits, "points.txt");
    Workbench without_file(messages_);
    RunFigure(without_file, c.code, c.edits, "");
    const auto data = DataOfLastRun(without_file, kClipboardLimit);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->end, RunData::End::kWhole);
    EXPECT_EQ(data->lines, testing::ReadFile(dir_.Path("points.txt")));
  }
  Workbench none(messages_);
  EXPECT_FALSE(DataOfLastRun(none, kClipboardLimit));
}

class Cancel final : public RunProgress {
 public:
  bool Continue(double) override { return false; }
};

TEST_F(ComparisonTest, DataPastTheLimitOrCancelledAreNotCollected) {
  Workbench workbench(messages_);
  // Figure I 2-1 at its longest: five curves of 50000 points, some 6 MB.
  RunFigure(workbench, 0, {{1, "99999"}, {2, "2"}}, "");
  const auto small = DataOfLastRun(workbench, 1'000'000);
  EXPECT_EQ(small->end, RunData::End::kTooLarge);
  EXPECT_TRUE(small->lines.empty());
  Cancel cancel;
  const auto cancelled = DataOfLastRun(workbench, kClipboardLimit, &cancel);
  EXPECT_EQ(cancelled->end, RunData::End::kCancelled);
  EXPECT_TRUE(cancelled->lines.empty());
  EXPECT_TRUE(messages_.texts.empty());  // the second runs say nothing
}

}  // namespace
}  // namespace cgene
