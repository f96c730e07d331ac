#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "run/run_driver.h"
#include "tests/support/figure_harness.h"
#include "workbench/figure_table.h"
#include "workbench/record/run_data.h"

namespace cgene {
namespace {

// Runs every test in a temporary folder, where the default data file "C:\OutputFile.txt" lands.
class WorkbenchTest : public ::testing::Test {
 protected:
  std::string DefaultFile() const { return testing::ReadFile(std::string(kDefaultOutputFile)); }

  testing::WorkingTempDir dir_;
  RecordingMessages messages_;
  Workbench workbench_{messages_};
};

TEST_F(WorkbenchTest, StartsEmptyWithTheDefaultOutputFile) {
  const WindowState& state = workbench_.State();
  EXPECT_EQ(state.title, "");
  EXPECT_EQ(state.title_tag, "");
  EXPECT_EQ(state.output_file_name, "C:\\OutputFile.txt");
  for (int r = 1; r <= kRowCount; ++r) {
    const ParameterRow& row = state.Row(r);
    EXPECT_TRUE(row.value.empty() && !row.locked && row.tag.empty()) << "row " << r;
  }
  for (int n = 1; n <= kAxisLabelCount; ++n) {
    EXPECT_TRUE(state.Label(n).visible && state.Label(n).caption.empty()) << "label " << n;
  }
}

TEST_F(WorkbenchTest, RepeatBeforeAnyFigureClearsThePlotAndDoesNothingElse) {
  workbench_.RunSimulation();
  EXPECT_FALSE(std::filesystem::exists(std::string(kDefaultOutputFile)));
  // With a text in row 1 the file is opened and closed, and nothing is run.
  workbench_.TypeValue(1, "0");
  workbench_.LeaveValueBox(1);
  workbench_.RunSimulation();
  EXPECT_TRUE(std::filesystem::exists(std::string(kDefaultOutputFile)));
  EXPECT_EQ(DefaultFile(), "");
  EXPECT_TRUE(workbench_.Plot().Shapes().empty());
  EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(WorkbenchTest, FigureButtonFillsTheSheetRunsAndPrintsCaptions) {
  workbench_.SelectFigure(0);
  const WindowState& state = workbench_.State();
  EXPECT_EQ(state.title, "Fig. I 2-1 - Spreading within a species of a gene with advantage S");
  EXPECT_EQ(state.title_tag, "0");
  EXPECT_EQ(state.Row(3).value, "5");
  EXPECT_TRUE(state.Row(10).locked);
  // Five curves of 51 "+" (two lines each), then five captions.
  const auto& shapes = workbench_.Plot().Shapes();
  ASSERT_EQ(shapes.size(), 5u * 51u * 2u + 5u);
  EXPECT_EQ(shapes.back().kind, Shape::Kind::kText);
  EXPECT_EQ(workbench_.Plot().Texts().front(), "S=.025");
  const std::string file = DefaultFile();
  EXPECT_EQ(file.substr(0, 8), "0 0.05\r\n");

  // "Repeat simulation" draws the curves again without captions and replaces the file.
  workbench_.RunSimulation();
  EXPECT_EQ(workbench_.Plot().Shapes().size(), 5u * 51u * 2u);
  EXPECT_EQ(DefaultFile(), file);
}

TEST_F(WorkbenchTest, EditThenRepeatUsesTheNormalisedValue) {
  workbench_.SelectFigure(0);
  workbench_.TypeValue(3, " 2,6 ");
  workbench_.LeaveValueBox(3);
  EXPECT_EQ(workbench_.State().Row(3).value, "3");
  workbench_.RunSimulation();
  EXPECT_EQ(workbench_.Plot().Shapes().size(), 3u * 51u * 2u);
}

TEST_F(WorkbenchTest, LocksOfOneFigureDoNotSurviveTheNextButton) {
  workbench_.SelectFigure(0);
  ASSERT_TRUE(workbench_.State().Row(11).locked);
  workbench_.SelectFigure(2);
  for (int r = 1; r <= kRowCount; ++r)
    EXPECT_FALSE(workbench_.State().Row(r).locked) << "row " << r;
}

TEST_F(WorkbenchTest, PageButtonsSwitchPagesAndFigureButtonsKeepThePage) {
  workbench_.Forward();
  EXPECT_TRUE(workbench_.State().page_two_shown);
  workbench_.SelectFigure(1);
  EXPECT_TRUE(workbench_.State().page_two_shown);
  workbench_.Back();
  EXPECT_FALSE(workbench_.State().page_two_shown);
}

TEST_F(WorkbenchTest, LockedBoxesTakeNoTyping) {
  workbench_.SelectFigure(0);
  workbench_.TypeValue(10, "0.5");
  EXPECT_EQ(workbench_.State().Row(10).value, "0");
}

TEST_F(WorkbenchTest, EveryFigureButtonRunsWithoutFault) {
  for (const FigureButton& button : FigureTable()) {
    messages_.texts.clear();
    workbench_.SelectFigure(static_cast<std::int16_t>(button.code));
    EXPECT_EQ(workbench_.State().title_tag, std::to_string(button.code)) << button.caption;
    EXPECT_TRUE(messages_.texts.empty()) << button.caption << ": " << messages_.texts.front();
  }
}

// The values and label captions, which a run may change, as one text.
std::string SheetText(const WindowState& state) {
  std::string text;
  for (const ParameterRow& row : state.rows) text += row.value + "|";
  for (const AxisLabel& label : state.labels) text += label.caption + "|";
  return text;
}

// A session that shows and saves no picture leaves its drawing out; its points are placed by
// the same plot area, so every figure writes the same data file and leaves the same sheet.
TEST_F(WorkbenchTest, LeavingTheDrawingOutChangesNoDataFileNorSheet) {
  RecordingMessages left_out_messages;
  Workbench left_out(left_out_messages, Drawing::kLeftOut);
  workbench_.Seeds().fixed = left_out.Seeds().fixed = 7;
  for (const FigureButton& button : FigureTable()) {
    const auto code = static_cast<std::int16_t>(button.code);
    workbench_.TypeOutputFileName(dir_.Path("kept.txt"));
    workbench_.SelectFigure(code);
    left_out.TypeOutputFileName(dir_.Path("left-out.txt"));
    left_out.SelectFigure(code);
    EXPECT_EQ(testing::ReadFile(dir_.Path("left-out.txt")),
              testing::ReadFile(dir_.Path("kept.txt")))
        << button.caption;
    EXPECT_EQ(SheetText(left_out.State()), SheetText(workbench_.State())) << button.caption;
    EXPECT_EQ(left_out_messages.texts, messages_.texts) << button.caption;
    EXPECT_TRUE(left_out.Plot().Shapes().empty()) << button.caption;
  }
}

TEST_F(WorkbenchTest, TheViewCatchesUpBeforeEachMessageAndThenTheBoxShows) {
  // A path that cannot be opened: the message comes after the new title, before any point.
  workbench_.TypeOutputFileName(dir_.Path("missing/points.txt"));
  std::vector<std::string> seen;
  workbench_.BeforeEachMessage([&] {
    seen.push_back(workbench_.State().title_tag + " " + std::to_string(messages_.texts.size()) +
                   " " + std::to_string(workbench_.Plot().Shapes().size()));
  });
  workbench_.SelectFigure(1);
  EXPECT_EQ(seen, std::vector<std::string>{"1 0 0"});
  EXPECT_EQ(messages_.texts, std::vector<std::string>{kWrongOutputFileMessage});

  workbench_.BeforeEachMessage({});
  workbench_.TypeOutputFileName(dir_.Path("missing/points.txt"));
  workbench_.RunSimulation();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(messages_.texts.size(), 2u);
}

// The page keeps the data file in memory: the same bytes as the file, and nothing on disk.
TEST_F(WorkbenchTest, DataKeptInMemoryHoldsTheFileBytesAndWritesNoFile) {
  workbench_.SelectFigure(0);
  const std::string file = DefaultFile();
  std::filesystem::remove(std::string(kDefaultOutputFile));

  RecordingMessages messages;
  Workbench page(messages);
  std::string lines = "an earlier run's lines";
  page.KeepDataInMemory(lines);
  page.SelectFigure(0);
  EXPECT_EQ(lines, file);
  EXPECT_FALSE(std::filesystem::exists(std::string(kDefaultOutputFile)));
  // An empty box keeps no file: the lines of the last run that kept one stay.
  page.TypeOutputFileName("");
  page.TypeValue(3, "1");
  page.LeaveValueBox(3);
  page.RunSimulation();
  EXPECT_EQ(lines, file);
}

std::string WithMark(std::string text, char mark) {
  std::replace(text.begin(), text.end(), '.', mark);
  return text;
}

// Each workbench writes the decimal mark it was given wherever the general number format
// writes a number for the user: the data file, its copy, the run length on axis label 6 and
// the rows that the normalisation computes. What the user typed, a decimal comma turned
// into a point, and the mortality limit of figure II 5-2 keep their point.
TEST_F(WorkbenchTest, EachWorkbenchWritesItsOwnDecimalMark) {
  RecordingMessages comma_messages;
  Workbench comma(comma_messages, Drawing::kKept, ',');
  for (Workbench* workbench : {&comma, &workbench_}) {
    workbench->TypeOutputFileName(dir_.Path(workbench == &comma ? "comma.txt" : "point.txt"));
    workbench->SelectFigure(0);
    // Typed without leaving the boxes: half a step over a run of two and a half generations.
    workbench->TypeValue(1, "2.5");
    workbench->TypeValue(2, "0.5");
    workbench->TypeValue(4, " 0,5 ");
    workbench->LeaveValueBox(4);
    workbench->RunSimulation();
  }
  const std::string point_file = testing::ReadFile(dir_.Path("point.txt"));
  const std::string comma_file = testing::ReadFile(dir_.Path("comma.txt"));
  ASSERT_EQ(point_file.substr(0, 11), "0 0.5\r\n0.5 ");
  EXPECT_EQ(point_file.find(','), std::string::npos);
  EXPECT_EQ(comma_file, WithMark(point_file, ','));
  EXPECT_EQ(DataOfLastRun(comma, kClipboardLimit)->lines, comma_file);
  EXPECT_EQ(comma.State().Label(6).caption, "2,5");
  EXPECT_EQ(workbench_.State().Label(6).caption, "2.5");
  EXPECT_EQ(comma.State().Row(4).value, "0.5");

  // Figure II 5-2 with its mean life's limits typed as 1 to 2.5: a mean life of 7 becomes 2.5,
  // the run three mean lives long.
  comma.SelectFigure(15);
  comma.TypeLimits(5, "1", "2.5");
  comma.TypeValue(5, "7");
  comma.LeaveValueBox(5);
  EXPECT_EQ(comma.State().Row(5).value, "2.5");
  EXPECT_EQ(comma.State().Row(1).value, "7,5");
  EXPECT_EQ(comma.State().Row(2).value, "1");
  EXPECT_EQ(comma.State().Row(6).value, "0.329679953963468");
  EXPECT_EQ(comma.State().Label(6).caption, "7,5");
  EXPECT_TRUE(comma_messages.texts.empty());
}

// Every figure's data file, one after another and in a few rounds (long enough for two
// threads to run at the same time), from a workbench of its own.
std::string DataOfEveryFigure(char decimal_mark) {
  RecordingMessages messages;
  Workbench workbench(messages, Drawing::kLeftOut, decimal_mark);
  workbench.Seeds().fixed = 1;
  std::string lines;
  workbench.KeepDataInMemory(lines);
  std::string all;
  for (int round = 0; round < 8; ++round) {
    for (const FigureButton& button : FigureTable()) {
      workbench.SelectFigure(static_cast<std::int16_t>(button.code));
      all += lines;
    }
  }
  return all;
}

// Workbenches on two threads at once, as a sweep runs them, each with its own mark.
TEST(WorkbenchThreadsTest, WorkbenchesRunningAtOnceKeepTheirOwnDecimalMarks) {
  std::string comma;
  std::thread beside([&] { comma = DataOfEveryFigure(','); });
  const std::string point = DataOfEveryFigure('.');
  beside.join();
  EXPECT_EQ(point.find(','), std::string::npos);
  EXPECT_NE(comma, point);
  EXPECT_EQ(comma, WithMark(point, ','));
}

TEST(FindFigureTest, AcceptsCodesAndCaptions) {
  EXPECT_EQ(FindFigure("0"), 0);
  EXPECT_EQ(FindFigure("30"), 30);
  EXPECT_EQ(FindFigure("I 2-1"), 0);
  EXPECT_EQ(FindFigure("Fig. II 5-1 A"), 12);
  EXPECT_EQ(FindFigure("II 5-1 C"), 14);
  EXPECT_EQ(FindFigure("31"), std::nullopt);
  EXPECT_EQ(FindFigure("I 2-9"), std::nullopt);
  EXPECT_EQ(FindFigure("00"), std::nullopt);
}

}  // namespace
}  // namespace cgene
