#include "run/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

namespace cgene {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kLineRoom = kMaxPointText + 2;

}  // namespace

void LetFailedWritesBeReported() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

Written WriteAll(int fd, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return {sent, written < 0 ? errno : EIO};
    sent += static_cast<std::size_t>(written);
  }
  return {sent, 0};
}

bool DataFile::Replace(const std::string& path) {
  Close();
  Reset();
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return OpenRegular(path, O_CREAT);
  if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) {
    if (::unlink(path.c_str()) == 0) return OpenRegular(path, O_CREAT);
    const int error = errno;
    if (S_ISLNK(info.st_mode)) {
      // The link stays, and what it points to is not written through it.
      open_error_ = std::strerror(error);
      return false;
    }
    // An old file in a folder that keeps its files: emptied, so it holds only this run's lines.
    return OpenRegular(path, O_NOFOLLOW);
  }
  return OpenAsItStands(path);
}

bool DataFile::OpenRegular(const std::string& path, int flags) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_APPEND | O_CLOEXEC | flags, 0666);
  if (fd_ < 0) open_error_ = std::strerror(errno);
  regular_ = fd_ >= 0;
  return fd_ >= 0;
}

// A device or a pipe is written as it stands, never created, emptied or deleted. The open does
// not wait for a pipe's reader: a pipe that nobody reads is a failed open, not a hang.
bool DataFile::OpenAsItStands(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    open_error_ = std::strerror(errno);
    return false;
  }
  // Once open, a slow reader slows the run down instead of losing lines.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

void DataFile::KeepInMemory(std::string& lines) {
  Close();
  Reset();
  lines.clear();
  memory_ = &lines;
}

void DataFile::AppendPoint(double a, double b) {
  if (!IsOpen()) return;
  if (buffer_.size() + kLineRoom > kBufferSize) {
    Flush();
    if (!IsOpen()) return;  // the write failed
  }
  const std::size_t start = buffer_.size();
  buffer_.resize(start + kLineRoom);
  char* out = WritePointText(buffer_.data() + start, a, b);
  *out++ = '\r';
  *out++ = '\n';
  buffer_.resize(static_cast<std::size_t>(out - buffer_.data()));
  ++lines_buffered_;
}

void DataFile::Flush() {
  if (memory_ != nullptr) {
    try {
      memory_->append(buffer_.data(), buffer_.size());
      lines_written_ += lines_buffered_;
    } catch (const std::bad_alloc&) {
      write_error_ = std::strerror(ENOMEM);
      memory_ = nullptr;
    }
  } else {
    const Written written = WriteAll(fd_, std::string_view(buffer_.data(), buffer_.size()));
    if (written.bytes < buffer_.size()) {
      // The lines that went out whole are counted and kept; a piece of a line is cut off.
      const char* const begin = buffer_.data();
      const char* const data = begin + written.bytes;
      const auto whole =
          std::find(std::make_reverse_iterator(data), std::make_reverse_iterator(begin), '\n');
      lines_written_ += static_cast<std::size_t>(std::count(begin, data, '\n'));
      bytes_written_ += static_cast<std::size_t>(whole.base() - begin);
      Fail(written.error);
      return;
    }
    lines_written_ += lines_buffered_;
    bytes_written_ += buffer_.size();
  }
  buffer_.clear();
  lines_buffered_ = 0;
}

// Stops writing after the first failure. A regular file is cut back to its last whole line, so
// that every line it holds is a whole point.
void DataFile::Fail(int error) {
  write_error_ = std::strerror(error);
  if (regular_) (void)!::ftruncate(fd_, static_cast<off_t>(bytes_written_));
  ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  lines_buffered_ = 0;
}

void DataFile::Reset() {
  regular_ = false;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
  lines_buffered_ = lines_written_ = bytes_written_ = 0;
  open_error_.clear();
  write_error_.clear();
}

void DataFile::Close() {
  if (!IsOpen()) return;
  Flush();
  memory_ = nullptr;
  if (fd_ < 0) return;
  if (::close(fd_) != 0 && write_error_.empty()) write_error_ = std::strerror(errno);
  fd_ = -1;
}

}  // namespace cgene
