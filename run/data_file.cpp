#include "run/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sheet/number_text.h"

namespace cgene {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kLineRoom = 2 * kMaxGeneralLength + 3;

}  // namespace

bool DataFile::Replace(const std::string& path) {
  Close();
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(path.c_str());
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  buffer_.reserve(kBufferSize);
  return true;
}

void DataFile::AppendPoint(double a, double b) {
  if (fd_ < 0) return;
  if (buffer_.size() + kLineRoom > kBufferSize) Flush();
  const std::size_t start = buffer_.size();
  buffer_.resize(start + kLineRoom);
  char* out = buffer_.data() + start;
  out = WriteGeneral(out, a);
  *out++ = ' ';
  out = WriteGeneral(out, b);
  *out++ = '\r';
  *out++ = '\n';
  buffer_.resize(static_cast<std::size_t>(out - buffer_.data()));
}

void DataFile::Flush() {
  const char* data = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;  // a full disk: the lines that fit stay, the rest is dropped
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  buffer_.clear();
}

void DataFile::Close() {
  if (fd_ < 0) return;
  Flush();
  ::close(fd_);
  fd_ = -1;
}

}  // namespace cgene
