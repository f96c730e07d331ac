// Data-file paths where the file system says no, made in a temporary folder: one table that
// the run driver's tests and cgene-batch's tests both go through.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cgene::testing {

struct FileFault {
  enum class Shown { kNothing, kWrongName, kWriteFailed };
  enum class Lines { kAtPath, kInDefaultFile, kNowhere };

  const char* name;
  // Makes the fault in the folder and returns the path to type in the output-file box.
  std::function<std::string(const std::string& dir)> make;
  Shown shown;
  Lines lines;
  // Whether what stood at the path (a folder, a device, a link's target) is as it was.
  std::function<bool(const std::string& dir)> intact = nullptr;
  const char* reason = "";          // the system's reason in a write-failure message
  bool unprivileged = false;        // root writes into read-only folders: run the row as nobody
  std::size_t file_size_limit = 0;  // the largest file the run may write, 0 for none
};

const std::vector<FileFault>& FileFaults();

// Runs body in a child process, as nobody when asked and root runs the test, with a file size
// limit when one is given (0: none). Returns body's result, or -1 when the child could not
// take the privilege or the limit.
int RunIsolated(bool unprivileged, std::size_t file_size_limit, const std::function<int()>& body);

// The messages a run shows on this fault, whose lines without a fault would be `reference`.
std::vector<std::string> ExpectedMessages(const FileFault& fault, const std::string& path,
                                          const std::string& reference);
// Checks that the lines of the run are where the fault leaves them, and nowhere else, and
// that what stood at the path is as it was.
void ExpectLinesKept(const FileFault& fault, const std::string& dir, const std::string& path,
                     const std::string& reference);

// The whole lines of `content` that fit in `limit` bytes (all of it when limit is 0).
std::string WholeLinesWithin(const std::string& content, std::size_t limit);

}  // namespace cgene::testing
