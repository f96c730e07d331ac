#include "tests/support/batch_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace cgene::testing {

BatchOutcome RunBatchIn(const char* program, const TempDir& dir,
                        const std::vector<std::string>& args) {
  std::string command = "cd '" + dir.Dir() + "' && '" + program + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " >'" + dir.Path("out") + "' 2>'" + dir.Path("err") + "'";
  const int raw = std::system(command.c_str());
  BatchOutcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir.Path("out")),
                       ReadFile(dir.Path("err"))};
  std::filesystem::remove(dir.Path("out"));
  std::filesystem::remove(dir.Path("err"));
  return outcome;
}

}  // namespace cgene::testing
