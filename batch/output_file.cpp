#include "batch/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run/one_line_text.h"

namespace cgene::batch {
std::string OutputName(const std::string& path) {
  return NamesStandardOutput(path) ? "standard output" : OneLine(path);
}

std::string WriteOutput(const std::string& path, const PieceMaker& make) {
  if (NamesStandardOutput(path)) return WriteWholeTo(STDOUT_FILENO, make);
  return WriteWholeFile(path, make);
}

std::string FlushStream(std::ostream& stream) {
  errno = 0;
  stream.flush();
  if (stream) return {};
  return errno != 0 ? std::strerror(errno) : "the stream takes no more output";
}

}  // namespace cgene::batch
