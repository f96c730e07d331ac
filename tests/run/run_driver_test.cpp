#include "run/run_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "run/curve_captions.h"
#include "run/display_list.h"
#include "run/run_stopped.h"
#include "sheet/form_procedures.h"
#include "tests/support/figure_harness.h"
#include "tests/support/file_faults.h"

namespace cgene {
namespace {

using testing::ReadFile;
using testing::WorkingTempDir;

// A sheet with a figure chosen and row 1 at 500, and a run that plots the points it is given.
class RunDriverTest : public ::testing::Test {
 protected:
  RunDriverTest() {
    ApplyCommonStart(window_);
    window_.title_tag = "0";
    window_.output_file_name = dir_.Path("points.txt");
  }
  void Run(ModelRoutine model) {
    RunModel(window_, RunServices{canvas_, messages_, seeds_}, model);
  }

  WorkingTempDir dir_;
  WindowState window_;
  DisplayList canvas_{1000.0f, 2000.0f};
  RecordingMessages messages_;
  SeedSource seeds_;
};

// The values the model routines of these tests pass and see back.
double seen_y = 0;

void PlotTwoPoints(RunContext& run) {
  double y = 0.5;
  run.PlotPoint("+", 0.0, y);
  y = 0.25;
  run.PlotPoint("x", 0.5, y);
}

TEST_F(RunDriverTest, PlotPointClampsTheCallersVariable) {
  struct Case {
    double y;
    double clamped;
  };
  const Case cases[] = {
      {1.25, 1.0}, {-0.1, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}, {0.5, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "y=" << c.y);
    seen_y = c.y;
    Run([](RunContext& run) { run.PlotPoint("o", 0.5, seen_y); });
    EXPECT_EQ(seen_y, c.clamped);
    ASSERT_EQ(canvas_.Shapes().size(), 1u);
    // y = 1 lies 20 twips below the top edge, y = 0 at 0.99 x H + 20.
    EXPECT_FLOAT_EQ(canvas_.Shapes()[0].y1,
                    static_cast<float>(2000.0 * 0.99 * (1 - c.clamped) + 20));
  }
}

TEST_F(RunDriverTest, MarkersAreDrawnAsTheirLines) {
  Run([](RunContext& run) {
    double y = 1;
    run.PlotPoint("+", 0.5, y);
    run.PlotPoint("x", 0.5, y);
    run.PlotPoint("o", 0.5, y);
    for (const char* other : {"*", "X", "O", ""}) run.PlotPoint(other, 0.5, y);
  });
  const auto& s = canvas_.Shapes();
  ASSERT_EQ(s.size(), 5u);
  const auto line = [](const Shape& shape) {
    return std::vector<float>{shape.x1, shape.y1, shape.x2, shape.y2};
  };
  EXPECT_EQ(line(s[0]), (std::vector<float>{460, 20, 540, 20}));
  EXPECT_EQ(line(s[1]), (std::vector<float>{500, -20, 500, 60}));
  EXPECT_EQ(line(s[2]), (std::vector<float>{460, -20, 540, 60}));
  EXPECT_EQ(line(s[3]), (std::vector<float>{540, -20, 460, 60}));
  EXPECT_EQ(s[4].kind, Shape::Kind::kCircle);
  EXPECT_EQ(line(s[4]), (std::vector<float>{500, 20, 20, 0}));
  // Every point has its data-file line, drawn or not.
  EXPECT_EQ(ReadFile(window_.output_file_name),
            "250 1\r\n250 1\r\n250 1\r\n250 1\r\n250 1\r\n250 1\r\n250 1\r\n");
}

TEST_F(RunDriverTest, EachRunReplacesTheDataFile) {
  Run(&PlotTwoPoints);
  Run(&PlotTwoPoints);
  EXPECT_EQ(ReadFile(window_.output_file_name), "0 0.5\r\n250 0.25\r\n");
}

TEST_F(RunDriverTest, AnEmptyPathWritesNoFile) {
  window_.output_file_name.clear();
  Run(&PlotTwoPoints);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Dir()));
  EXPECT_EQ(canvas_.Shapes().size(), 4u);
}

TEST_F(RunDriverTest, AnEmptyRowOneEndsTheRunSilently) {
  window_.Row(1).value.clear();
  canvas_.Line(0, 0, 1, 1);
  Run(&PlotTwoPoints);
  EXPECT_TRUE(canvas_.Shapes().empty());
  EXPECT_FALSE(std::filesystem::exists(window_.output_file_name));
}

TEST_F(RunDriverTest, AFolderPathFallsBackToTheDefaultFileAndKeepsTheFolder) {
  const std::string folder = dir_.Path("folder");
  std::filesystem::create_directory(folder);
  window_.output_file_name = folder;
  Run(&PlotTwoPoints);
  EXPECT_EQ(messages_.texts,
            std::vector<std::string>{"Wrong Output file name. Default name restored"});
  EXPECT_EQ(window_.output_file_name, "C:\\OutputFile.txt");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(ReadFile(dir_.Path("C:\\OutputFile.txt")), "0 0.5\r\n250 0.25\r\n");
}

TEST_F(RunDriverTest, TheFallbackReplacesAnOldDefaultFile) {
  std::ofstream(dir_.Path("C:\\OutputFile.txt")) << "old lines\r\n";
  window_.output_file_name = dir_.Path("missing/points.txt");
  Run(&PlotTwoPoints);
  EXPECT_EQ(ReadFile(dir_.Path("C:\\OutputFile.txt")), "0 0.5\r\n250 0.25\r\n");
}

// The default name is tried once; when it cannot be opened either, that is said too and the
// run goes on drawing without a data file.
TEST_F(RunDriverTest, WhenTheDefaultFailsTooTheRunSaysSoAndGoesOnWithoutAFile) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
    bool unprivileged;
  };
  const Case cases[] = {
      {"the working folder is read-only",
       [&] { std::filesystem::permissions(dir_.Dir(), std::filesystem::perms(0555)); },
       "Permission denied", true},
      {"the default name is a folder",
       [&] { std::filesystem::create_directory(dir_.Path("C:\\OutputFile.txt")); },
       "Is a directory", false},
  };
  for (const Case& c : cases) {
    std::filesystem::permissions(dir_.Dir(), std::filesystem::perms(0777));
    std::filesystem::remove_all(dir_.Path("C:\\OutputFile.txt"));
    window_.output_file_name = dir_.Path("missing/points.txt");
    c.make();
    // The child tells the number of shapes drawn, then the messages shown.
    const auto told = testing::RunIsolated(c.unprivileged, 0, [&] {
      Run(&PlotTwoPoints);
      std::vector<std::string> texts = {std::to_string(canvas_.Shapes().size())};
      texts.insert(texts.end(), messages_.texts.begin(), messages_.texts.end());
      return texts;
    });
    ASSERT_TRUE(told.has_value()) << c.name;
    EXPECT_EQ(*told, (std::vector<std::string>{"4", kWrongOutputFileMessage,
                                               NoDataFileMessage("C:\\OutputFile.txt", c.reason)}))
        << c.name;
    EXPECT_FALSE(std::filesystem::is_regular_file(dir_.Path("C:\\OutputFile.txt"))) << c.name;
  }
  std::filesystem::permissions(dir_.Dir(), std::filesystem::perms(0755));
}

TEST_F(RunDriverTest, AnArithmeticFaultStopsTheRunAndKeepsTheLinesSoFar) {
  struct Case {
    ModelRoutine model;
    const char* message;
  };
  const Case cases[] = {
      {[](RunContext& run) {
         double y = 0.5;
         run.PlotPoint("+", 0, y);
         volatile double big = 1e308;
         y = big * 10;
         run.PlotPoint("+", 0.5, y);
       },
       kOverflowMessage},
      {[](RunContext& run) {
         double y = 0.5;
         run.PlotPoint("+", 0, y);
         volatile double zero = 0;
         y = 1 / zero;
         run.PlotPoint("+", 0.5, y);
       },
       kDivisionByZeroMessage},
      {[](RunContext& run) {
         double y = 0.5;
         run.PlotPoint("+", 0, y);
         volatile double zero = 0;
         y = zero / zero;
         run.PlotPoint("+", 0.5, y);
       },
       kInvalidOperationMessage},
      {[](RunContext& run) {
         double y = 0.5;
         run.PlotPoint("+", 0, y);
         RoundToInt16(40000);
       },
       kIntegerRangeMessage},
      {[](RunContext& run) {
         double y = 0.5;
         for (float t = 0; t <= 10; t = NextTime(t, 0)) run.PlotPoint("+", 0, y);
       },
       kStalledStepMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    messages_.texts.clear();
    Run(c.model);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{c.message});
    EXPECT_EQ(ReadFile(window_.output_file_name), "0 0.5\r\n");
    EXPECT_EQ(canvas_.Shapes().size(), 2u);
  }
}

TEST_F(RunDriverTest, APointFarOutsideThePlotIsNoFaultOfTheModel) {
  Run([](RunContext& run) {
    double y = 0.5;
    run.PlotPoint("x", 1e300, y);  // its marker's ends overflow the 32-bit range
    run.PlotPoint("o", 1e307, y);  // and its first field the 64-bit range
    run.PlotPoint("+", 0.5, y);
  });
  EXPECT_TRUE(messages_.texts.empty());
  EXPECT_EQ(ReadFile(window_.output_file_name), "5e+302 0.5\r\ninf 0.5\r\n250 0.5\r\n");
  // Both lines of the cross lie at an infinite x, in the same cell: the second is not kept.
  EXPECT_EQ(canvas_.Shapes().size(), 4u);
}

// Tells how far the run has come and stops it at the call given; notes the run's start.
class StoppingProgress final : public RunProgress {
 public:
  explicit StoppingProgress(int stop_at) : stop_at_(stop_at) {}
  bool Continue(double done) override {
    reported.push_back(done);
    return static_cast<int>(reported.size()) != stop_at_;
  }
  void BeforeFirstPoint() override { starts.push_back(reported.size()); }
  std::vector<double> reported;
  std::vector<std::size_t> starts;  // how many reports came before each

 private:
  int stop_at_;
};

void PlotTenThousandPoints(RunContext& run) {
  for (int i = 0; i < 10000; ++i) {
    double y = 0.5;
    run.PlotPoint("+", i / 10000.0, y);
  }
}

TEST_F(RunDriverTest, ProgressIsToldNowAndThenAndCancelKeepsThePointsSoFar) {
  StoppingProgress goes_on(0);
  RunModel(window_, RunServices{canvas_, messages_, seeds_, nullptr, &goes_on},
           &PlotTenThousandPoints);
  EXPECT_EQ(goes_on.reported, (std::vector<double>{0.4095, 0.8191}));
  EXPECT_EQ(goes_on.starts, std::vector<std::size_t>{0});
  EXPECT_TRUE(messages_.texts.empty());
  const std::string whole = ReadFile(window_.output_file_name);

  StoppingProgress cancels(2);
  RunModel(window_, RunServices{canvas_, messages_, seeds_, nullptr, &cancels},
           &PlotTenThousandPoints);
  EXPECT_EQ(messages_.texts, std::vector<std::string>{kCancelledMessage});
  const std::string kept = ReadFile(window_.output_file_name);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 8192);
  EXPECT_EQ(kept, whole.substr(0, kept.size()));
}

// Without fault flags (WebAssembly) a model value that is no longer finite is the fault.
TEST(CheckFiniteTest, AnInfiniteValueIsAnOverflowAndNotANumberAnInvalidOperation) {
  struct Case {
    double value;
    const char* message;  // null: the run goes on
  };
  const Case cases[] = {{std::numeric_limits<double>::infinity(), kOverflowMessage},
                        {-std::numeric_limits<double>::infinity(), kOverflowMessage},
                        {std::numeric_limits<double>::quiet_NaN(), kInvalidOperationMessage},
                        {std::numeric_limits<double>::max(), nullptr},
                        {std::numeric_limits<double>::denorm_min(), nullptr},
                        {-0.0, nullptr}};
  for (const Case& c : cases) {
    if (c.message == nullptr) {
      EXPECT_NO_THROW(CheckFinite(c.value)) << c.value;
      continue;
    }
    try {
      CheckFinite(c.value);
      ADD_FAILURE() << "no stop for " << c.value;
    } catch (const RunStopped& stopped) {
      EXPECT_STREQ(stopped.what(), c.message) << c.value;
    }
  }
}

// A fault is told once: a model that stops with its own message after an overflow in work it
// then abandons shows that message alone.
TEST_F(RunDriverTest, AModelThatTellsItsOwnFaultShowsThatMessageAlone) {
  Run([](RunContext& run) {
    volatile double big = 1e308;
    const double sum = big * 10;
    if (sum != 1) run.ShowMessage("ERROR: sum of frequencies <> 1!");
  });
  EXPECT_EQ(messages_.texts, std::vector<std::string>{"ERROR: sum of frequencies <> 1!"});
}

TEST_F(RunDriverTest, ReadRunSettingsRoundsTheCurveCountAndWritesTheAxisEnd) {
  struct Case {
    const char* n;
    const char* curves;
    std::int16_t rounded;
    const char* label;
  };
  const Case cases[] = {{"500", "2.5", 2, "500"},
                        {"99999", "3.5", 4, "99999"},
                        {"0.01", "-2.5", -2, "0.01"},
                        {"50000", "32767", 32767, "50000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("N=") + c.n + ", curves=" + c.curves);
    window_.Row(1).value = c.n;
    window_.Row(3).value = c.curves;
    DataFile no_file;
    RunContext context(window_, canvas_, messages_, no_file, seeds_);
    const RunSettings settings = context.ReadRunSettings();
    EXPECT_EQ(settings.curves, c.rounded);
    EXPECT_EQ(window_.Label(6).caption, c.label);
  }
}

TEST(PrintAtTest, PlacesTextInPercentOfThePlotArea) {
  DisplayList canvas(7635.0f, 5835.0f);
  PrintAt(canvas, "corner", 0, 0);
  PrintAt(canvas, "far", 100, 100);
  PrintAt(canvas, "S=.025", 45, 10);
  const auto& s = canvas.Shapes();
  EXPECT_EQ(s[0].x1, 0.0f);
  EXPECT_EQ(s[0].y1, 0.0f);
  EXPECT_EQ(s[1].x1, 7635.0f);
  EXPECT_EQ(s[1].y1, 5835.0f);
  EXPECT_EQ(s[2].x1, 45.0f * 7635.0f / 100.0f);
  EXPECT_EQ(canvas.Texts()[2], "S=.025");
}

TEST(DrawCurveLabelsTest, PrintsTheCaptionsOfTheChosenFigureOnly) {
  struct Case {
    const char* tag;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"14", {"A", "B", "D"}},
      {"22", {"Pn = 1 - Cn/2", "Pn = (1 - Cn)/2"}},
      {"2", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    WindowState window;
    window.title_tag = c.tag;
    DisplayList canvas;
    DrawCurveLabels(window, canvas);
    EXPECT_EQ(canvas.Texts(), c.texts) << "tag \"" << c.tag << "\"";
  }
}

// The names the captions give a figure's curves, also when its run drew fewer curves than
// its captions name.
TEST(CurveCaptionsTest, NameEachCurveByTheCaptionsBesideIt) {
  struct Case {
    const char* tag;
    int curves;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"1", 3, {"S=.01 U=.001", "S=.02 U=.012", "S=.005 U=.01"}},
      {"22", 2, {"Pn = (1 - Cn)/2", "Pn = 1 - Cn/2"}},
      {"0", 2, {"S=.025", "S=.0125"}},
      {"7", 3, {"", "", ""}},
      {"12", 1, {""}},
      {"2", 3, {"", "", ""}},
      {"", 1, {""}},
  };
  for (const Case& c : cases) {
    WindowState window;
    window.title_tag = c.tag;
    CurveNumbering numbering;
    for (int curve = 0; curve < c.curves; ++curve) {
      numbering.Place('+', 0.0);
      numbering.Place('+', 0.5);
    }
    EXPECT_EQ(CurveCaptions(numbering, window), c.names) << "tag \"" << c.tag << "\"";
  }
}

}  // namespace
}  // namespace cgene
