// cgene-batch run as a user runs it from a shell, in a temporary folder of the test's own.
#pragma once

#include <string>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene::testing {

struct BatchOutcome {
  int status;  // -1 when the program did not end by itself
  std::string out;
  std::string err;
};

// Runs the cgene-batch at `program` in `dir` with the arguments, each quoted for the shell:
// its exit status and what it wrote on stdout and stderr, whose files there are removed again.
BatchOutcome RunBatchIn(const char* program, const TempDir& dir,
                        const std::vector<std::string>& args);

}  // namespace cgene::testing
