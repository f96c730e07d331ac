#include "batch/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run/data_file.h"

namespace cgene::batch {

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return std::strerror(errno);
  const Written written = WriteAll(fd, bytes);
  std::string reason = written.error != 0 ? std::strerror(written.error) : std::string();
  if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
  return reason;
}

std::string FlushStream(std::ostream& stream) {
  errno = 0;
  stream.flush();
  if (stream) return {};
  return errno != 0 ? std::strerror(errno) : "the stream takes no more output";
}

}  // namespace cgene::batch
