// The data file where the file system says no: the run tells, keeps what it can and touches
// nothing it should not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "run/data_file.h"
#include "run/run_driver.h"
#include "sheet/form_procedures.h"
#include "tests/support/figure_harness.h"
#include "tests/support/file_faults.h"

namespace cgene {
namespace {

using testing::FileFault;
using testing::FileFaults;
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
};

RunOutcome RunInto(const std::string& path) {
  WindowState window;
  ApplyCommonStart(window);
  window.title_tag = "0";
  window.output_file_name = path;
  DisplayList canvas(1000.0f, 2000.0f);
  RecordingMessages messages;
  SeedSource seeds;
  RunModel(window, RunServices{canvas, messages, seeds}, &PlotManyPoints);
  return {messages.texts, canvas.Shapes().size()};
}

TEST(DataFileFaultTest, EachFaultIsToldOnceAndLosesNothing) {
  TempDir reference_dir;
  RunInto(reference_dir.Path("reference.txt"));
  const std::string reference = ReadFile(reference_dir.Path("reference.txt"));

  for (const FileFault& fault : FileFaults()) {
    TempDir dir;
    ::chmod(dir.Dir().c_str(), 0777);  // open to the unprivileged rows
    const std::string path = fault.make(dir.Dir());
    const int status = testing::RunIsolated(fault.unprivileged, fault.file_size_limit, [&] {
      if (::chdir(dir.Dir().c_str()) != 0) return 2;  // the default file goes here
      LetFailedWritesBeReported();  // as the programs do: a write past the limit fails
      const RunOutcome outcome = RunInto(path);
      EXPECT_EQ(outcome.messages, testing::ExpectedMessages(fault, path, reference)) << fault.name;
      EXPECT_EQ(outcome.shapes, 240u) << fault.name << ": the drawing goes on to the end";
      testing::ExpectLinesKept(fault, dir.Dir(), path, reference);
      return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << fault.name;
  }
}

}  // namespace
}  // namespace cgene
