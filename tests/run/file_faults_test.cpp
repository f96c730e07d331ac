// The data file where the file system says no: the run tells, keeps what it can and touches
// nothing it should not; and two runs on one path never share its file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "run/data_file.h"
#include "run/run_driver.h"
#include "sheet/form_procedures.h"
#include "tests/support/figure_harness.h"
#include "tests/support/file_faults.h"

namespace cgene {
namespace {

using testing::FileFault;
using testing::ReadFile;
using testing::TempDir;

// 120 points, a few kilobytes of lines of different lengths.
void PlotManyPoints(RunContext& run) {
  for (int i = 0; i < 120; ++i) {
    double y = i / 119.0;
    run.PlotPoint("+", i / 120.0, y);
  }
}

struct RunOutcome {
  std::vector<std::string> messages;
  std::size_t shapes = 0;
  std::string kept;  // the data file the run kept, empty for none
};

RunOutcome RunInto(const std::string& path, ModelRoutine model = &PlotManyPoints) {
  WindowState window;
  ApplyCommonStart(window);
  window.title_tag = "0";
  window.output_file_name = path;
  DisplayList canvas(1000.0f, 2000.0f);
  RecordingMessages messages;
  SeedSource seeds;
  const std::string kept = RunModel(window, RunServices{canvas, messages, seeds}, model);
  return {messages.texts, canvas.Shapes().size(), kept};
}

class DataFileFaultTest : public testing::FileFaultTest {};

TEST_P(DataFileFaultTest, IsToldOnceAndLosesNothing) {
  TempDir reference_dir;
  RunInto(reference_dir.Path("reference.txt"));
  const std::string reference = ReadFile(reference_dir.Path("reference.txt"));

  const FileFault& fault = GetParam();
  testing::FaultSite site(fault);
  ASSERT_FALSE(HasFailure()) << "the fault could not be made";
  // The child tells the number of shapes drawn, then the messages shown.
  const auto told = testing::RunIsolated(fault.unprivileged, fault.file_size_limit, [&] {
    if (::chdir(site.Dir().c_str()) != 0) return std::vector<std::string>{"no folder"};
    LetFailedWritesBeReported();  // as the programs do: a write past the limit fails
    const RunOutcome outcome = RunInto(site.Path());
    std::vector<std::string> texts = {std::to_string(outcome.shapes)};
    texts.insert(texts.end(), outcome.messages.begin(), outcome.messages.end());
    return texts;
  });
  ASSERT_TRUE(told.has_value()) << "the run could not take its privilege or file size limit";
  ASSERT_FALSE(told->empty());
  EXPECT_EQ(told->front(), "240") << "the drawing goes on to the end";
  EXPECT_EQ(std::vector<std::string>(told->begin() + 1, told->end()),
            site.ExpectedMessages(reference));
  site.ExpectLinesKept(reference);
}

INSTANTIATE_TEST_SUITE_P(EachFault, DataFileFaultTest, ::testing::ValuesIn(testing::FileFaults()),
                         testing::FaultTestName);

// The read end of the pipe of the test below, and the lines read from it before it is closed.
int pipe_reader = -1;
int points_before_leaving = 0;
std::size_t lines_read = 0;

// Plots points, then reads what reached the pipe so far and closes its read end, as a reader
// that leaves does, and plots some more.
void PlotWhileTheReaderLeaves(RunContext& run) {
  double y = 0.5;
  for (int i = 0; i < points_before_leaving; ++i) run.PlotPoint("+", i / 8000.0, y);
  std::string read;
  char chunk[4096];
  for (ssize_t got; (got = ::read(pipe_reader, chunk, sizeof chunk)) > 0;) {
    read.append(chunk, static_cast<std::size_t>(got));
  }
  lines_read = static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
  ::close(pipe_reader);
  for (int i = 0; i < 10; ++i) run.PlotPoint("+", 0.5, y);
}

// What a pipe was given is gone with its reader: the message tells how many lines the run
// wrote before the reader left, not how many the file holds.
TEST(DataFileReaderLeftTest, TheMessageTellsTheLinesWrittenBeforeTheReaderLeft) {
  LetFailedWritesBeReported();  // as the programs do: the write fails instead of ending them
  struct Case {
    const char* name;
    int points;  // before the reader leaves: none, or more than one buffer of lines
    std::string wrote;
  };
  const Case cases[] = {{"the reader leaves before the first line", 0, "none of its lines"},
                        {"the reader leaves after many lines", 8000, "the first {} lines"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.Path("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    pipe_reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(pipe_reader, 0);
    // Room in the pipe for the lines written before they are read.
    ASSERT_GE(::fcntl(pipe_reader, F_SETPIPE_SZ, 1 << 18), 1 << 17);
    points_before_leaving = c.points;

    const RunOutcome outcome = RunInto(path, &PlotWhileTheReaderLeaves);
    std::string wrote = c.wrote;
    if (const auto at = wrote.find("{}"); at != std::string::npos) {
      EXPECT_GT(lines_read, 1u);
      wrote.replace(at, 2, std::to_string(lines_read));
    }
    EXPECT_EQ(outcome.messages,
              std::vector<std::string>{"ERROR: the data file \"" + path +
                                       "\" could not be written (Broken pipe); this run wrote " +
                                       wrote + " before the reader left."});
    EXPECT_TRUE(std::filesystem::is_fifo(path));
  }
}

// The moments at which the model of each of two runs starts and ends, counted in turn.
std::atomic<int> moment{0};
struct Span {
  int start = 0;
  int end = 0;
};
Span spans[2];

// Run 0 plots its points at 0.25, run 1 at 0.75: each run's lines are its own.
template <int kRun>
void PlotAsRun(RunContext& run) {
  spans[kRun].start = ++moment;
  for (int i = 0; i < 2000; ++i) {
    double y = kRun == 0 ? 0.25 : 0.75;
    run.PlotPoint("+", i / 2000.0, y);
  }
  spans[kRun].end = ++moment;
}

// Two runs started at once on one path. A run holds its file from the open to the close, so
// two runs that both wrote it did not run at the same time, and the file is the later's; a run
// that found the file held says so and writes none. No run takes the path for a wrong name.
TEST(TwoRunsOnOnePathTest, NeverMixTheirLinesNorTakeThePathForAWrongName) {
  TempDir dir;
  const ModelRoutine models[2] = {&PlotAsRun<0>, &PlotAsRun<1>};
  const std::string alone[2] = {dir.Path("alone 0.txt"), dir.Path("alone 1.txt")};
  const std::size_t shapes = RunInto(alone[0], models[0]).shapes;
  RunInto(alone[1], models[1]);
  const std::string lines_alone[2] = {ReadFile(alone[0]), ReadFile(alone[1])};
  const std::string path = dir.Path("points.txt");
  const std::vector<std::string> in_use = {DataFileInUseMessage(path)};

  for (int pair = 0; pair < 200; ++pair) {
    RunOutcome outcomes[2];
    std::latch ready(2);
    const auto run = [&](int k) {
      ready.arrive_and_wait();
      outcomes[k] = RunInto(path, models[k]);
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();

    std::vector<int> wrote;
    for (int k = 0; k < 2; ++k) {
      const RunOutcome& outcome = outcomes[k];
      ASSERT_TRUE(outcome.messages.empty() || outcome.messages == in_use)
          << "pair " << pair << ", run " << k << ": " << ::testing::PrintToString(outcome.messages);
      EXPECT_EQ(outcome.kept, outcome.messages.empty() ? path : "")
          << "pair " << pair << ", run " << k;
      EXPECT_EQ(outcome.shapes, shapes)
          << "pair " << pair << ", run " << k << ": the drawing goes on to the end";
      if (outcome.messages.empty()) wrote.push_back(k);
    }
    ASSERT_FALSE(wrote.empty()) << "pair " << pair << ": neither run wrote the file";
    int last = wrote[0];
    if (wrote.size() == 2) {
      ASSERT_TRUE(spans[0].end < spans[1].start || spans[1].end < spans[0].start)
          << "pair " << pair << ": both runs wrote the file at the same time";
      last = spans[0].end < spans[1].start ? 1 : 0;
    }
    ASSERT_EQ(ReadFile(path), lines_alone[last]) << "pair " << pair;
  }
}

}  // namespace
}  // namespace cgene
