// Data-file paths where the file system says no, made in a temporary folder: one table that
// the run driver's tests and cgene-batch's tests both go through, one test per row.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene::testing {

struct FileFault {
  enum class Shown { kNothing, kWrongName, kWriteFailed, kInUse };
  enum class Lines { kAtPath, kInDefaultFile, kInReader, kNowhere };

  const char* name;
  // Makes the fault in the folder and returns the path to type in the output-file box.
  std::function<std::string(const std::string& dir)> make;
  Shown shown;
  // Where the run's lines go; kInReader: through the pipe at the path to the test's reader.
  Lines lines;
  // Whether what stood at the path (a folder, a device, a link's target) is as it was.
  std::function<bool(const std::string& dir)> intact = nullptr;
  const char* reason = "";  // the system's reason in a write-failure message
  // Why only root can make the fault (a device node of its own), null when anyone can.
  const char* needs_root = nullptr;
  bool unprivileged = false;         // root writes into read-only folders: run the row as nobody
  std::size_t file_size_limit = 0;   // the largest file the run may write, 0 for none
  bool held_by_another_run = false;  // the test holds the file's lock while the run tries it
};

const std::vector<FileFault>& FileFaults();

// The row's name in the test runner's list: its words, each capitalised, run together.
std::string FaultTestName(const ::testing::TestParamInfo<FileFault>& row);
void PrintTo(const FileFault& fault, std::ostream* out);

// One test per row of the table. A row that needs root is skipped for everyone else, with its
// reason.
class FileFaultTest : public ::testing::TestWithParam<FileFault> {
 protected:
  void SetUp() override;
};

// Runs body in a child process, as nobody when asked and root runs the test, with a file size
// limit when one is given (0: none), and returns the texts body returned; nullopt when the
// child could not take the privilege or the limit, or did not end of itself. The child checks
// nothing itself: the test checks what it returns, so that each test tells only its own result.
std::optional<std::vector<std::string>> RunIsolated(
    bool unprivileged, std::size_t file_size_limit,
    const std::function<std::vector<std::string>()>& body);

// Reads a pipe on a thread of its own from the moment it is made, so that a writer never waits
// for room in it, until Finish().
class PipeReader {
 public:
  explicit PipeReader(const std::string& path);
  ~PipeReader();
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  // Once the pipe's writers are done: all that came through it.
  std::string Finish();

 private:
  int read_end_ = -1;
  int kept_open_ = -1;  // a writer of the test's own, so that the reading ends only at Finish()
  std::string text_;
  std::thread thread_;
};

// A row's fault made in a fresh temporary folder that every user may write in, with the
// pipe's reader or the other run's lock that the row asks for.
class FaultSite {
 public:
  explicit FaultSite(const FileFault& fault);
  ~FaultSite();
  FaultSite(const FaultSite&) = delete;
  FaultSite& operator=(const FaultSite&) = delete;

  const std::string& Dir() const { return dir_.Dir(); }
  // The path to type in the output-file box.
  const std::string& Path() const { return path_; }

  // The messages a run shows on this fault, whose lines without a fault would be `reference`.
  std::vector<std::string> ExpectedMessages(const std::string& reference) const;
  // Checks that the lines of the run are where the fault leaves them, and nowhere else, and
  // that what stood at the path is as it was.
  void ExpectLinesKept(const std::string& reference);

 private:
  const FileFault& fault_;
  TempDir dir_;
  std::string path_;
  std::unique_ptr<PipeReader> reader_;
  int lock_ = -1;
};

// The whole lines of `content` that fit in `limit` bytes (all of it when limit is 0).
std::string WholeLinesWithin(const std::string& content, std::size_t limit);

}  // namespace cgene::testing
