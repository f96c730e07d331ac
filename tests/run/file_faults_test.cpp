// The data file where the file system says no: the run tells, keeps what it can and touches
// nothing it should not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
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

}  // namespace
}  // namespace cgene
