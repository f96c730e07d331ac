#include "run/data_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <type_traits>

#include "run/descriptor.h"
#include "run/path_standing.h"

namespace cgene {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kLineRoom = kMaxPointText + 2;
// A claim starts again only when another run changed the path meanwhile; a path that keeps
// changing is taken to be another run's.
constexpr int kClaimAttempts = 8;

// The system's words for an error come from the reentrant strerror, which comes in two kinds:
// the GNU one returns the text, the POSIX one (musl's, in the page) writes it into the buffer
// and returns 0.
template <typename Result>
std::string ReasonText(Result result, const char* buffer) {
  if constexpr (std::is_integral_v<Result>) {
    return result == 0 ? buffer : "Unknown error";
  } else {
    return result;
  }
}

// Takes the lock of the file open at fd for this run, unless another run holds it. Where the
// file system keeps no locks, the run goes on without one.
bool LockedByAnotherRun(int fd) {
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result != 0 && errno == EWOULDBLOCK;
}

// Whether the path still names the regular file open at fd.
bool StillAt(int fd, const std::string& path) {
  struct stat open_file {};
  struct stat at_path {};
  return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &at_path) == 0 &&
         S_ISREG(at_path.st_mode) && open_file.st_dev == at_path.st_dev &&
         open_file.st_ino == at_path.st_ino;
}

}  // namespace

std::string ReasonOf(int error) {
  std::array<char, 256> buffer{};
  return ReasonText(::strerror_r(error, buffer.data(), buffer.size()), buffer.data());
}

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

DataFileOpen DataFile::Replace(const std::string& path) {
  Close();
  Reset();
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    if (const std::optional<DataFileOpen> claimed = ClaimOnce(path)) return *claimed;
  }
  return DataFileOpen::kInUseByAnotherRun;
}

std::optional<DataFileOpen> DataFile::ClaimOnce(const std::string& path) {
  const Standing standing = StandingOf(path);
  if (standing == Standing::kNothing) return MakeNew(path);
  if (standing == Standing::kRegular) return ReplaceRegular(path);
  if (standing == Standing::kFolder) return CannotOpen(EISDIR);
  if (standing == Standing::kAsItStands) return OpenAsItStands(path);
  // The link is deleted, never what it points to. A link that cannot be deleted stays, and
  // what it points to is not written through it.
  if (::unlink(path.c_str()) == 0) return MakeNew(path);
  if (errno == ENOENT) return std::nullopt;
  return CannotOpen(errno);
}

// An old data file is deleted and made anew, or emptied where it cannot be deleted; either
// only once this run holds its lock, so that a run never takes the file of a run writing it.
std::optional<DataFileOpen> DataFile::ReplaceRegular(const std::string& path) {
  int fd = OpenWithoutWaiting(path, O_WRONLY | O_APPEND | O_NOFOLLOW);
  const int write_error = errno;
  const bool writable = fd >= 0;
  // An old file that cannot be written can still be deleted; its lock is looked at all the same.
  if (!writable) fd = OpenWithoutWaiting(path, O_RDONLY | O_NOFOLLOW);
  // Gone, or no longer a file, since it was looked at: another run got there first.
  if (fd < 0 && (errno == ENOENT || errno == ELOOP)) return std::nullopt;
  Descriptor old(fd);
  if (fd >= 0) {
    if (LockedByAnotherRun(fd)) return DataFileOpen::kInUseByAnotherRun;
    if (!StillAt(fd, path)) return std::nullopt;
  }
  if (::unlink(path.c_str()) == 0) return MakeNew(path);
  if (errno == ENOENT) return std::nullopt;
  // An old file in a folder that keeps its files: emptied, so it holds only this run's lines.
  if (!writable) return CannotOpen(write_error);
  if (::ftruncate(fd, 0) != 0) return CannotOpen(errno);
  fd_ = old.Release();
  regular_ = true;
  return DataFileOpen::kOpen;
}

// A new file of this run's own: made by an exclusive create, then locked. In between, another
// run may take it for an old file, lock it and delete it; then the claim starts again.
std::optional<DataFileOpen> DataFile::MakeNew(const std::string& path) {
  Descriptor made(
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
  if (made.Get() < 0) {
    if (errno == EEXIST) return std::nullopt;
    return CannotOpen(errno);
  }
  if (LockedByAnotherRun(made.Get()) || !StillAt(made.Get(), path)) return std::nullopt;
  fd_ = made.Release();
  regular_ = true;
  return DataFileOpen::kOpen;
}

// A device, a pipe or a descriptor is written as it stands: never created, emptied, deleted or
// locked.
std::optional<DataFileOpen> DataFile::OpenAsItStands(const std::string& path) {
  fd_ = OpenWithoutWaiting(path, O_WRONLY | O_APPEND);
  if (fd_ < 0) return CannotOpen(errno);
  return DataFileOpen::kOpen;
}

DataFileOpen DataFile::CannotOpen(int error) {
  open_error_ = ReasonOf(error);
  return DataFileOpen::kCannotOpen;
}

DataFileOpen DataFile::WriteTo(int fd) {
  Close();
  Reset();
  fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (fd_ < 0) return CannotOpen(errno);
  return DataFileOpen::kOpen;
}

void DataFile::KeepInMemory(std::string& lines) {
  Close();
  Reset();
  lines.clear();
  memory_ = &lines;
}

void DataFile::AppendPoint(double a, double b) {
  if (!IsOpen()) return;
  if (buffered_ + kLineRoom > kBufferSize) {
    Flush();
    if (!IsOpen()) return;  // the write failed
  }
  char* out = WritePointText(buffer_.get() + buffered_, a, b, decimal_mark_);
  *out++ = '\r';
  *out++ = '\n';
  buffered_ = static_cast<std::size_t>(out - buffer_.get());
  ++lines_buffered_;
}

void DataFile::Flush() {
  if (memory_ != nullptr) {
    try {
      memory_->append(buffer_.get(), buffered_);
      lines_written_ += lines_buffered_;
    } catch (const std::bad_alloc&) {
      write_error_ = ReasonOf(ENOMEM);
      memory_ = nullptr;
    }
  } else {
    const Written written = WriteAll(fd_, std::string_view(buffer_.get(), buffered_));
    if (written.bytes < buffered_) {
      // The lines that went out whole are counted and kept; a piece of a line is cut off.
      const char* const begin = buffer_.get();
      const char* const data = begin + written.bytes;
      const auto whole =
          std::find(std::make_reverse_iterator(data), std::make_reverse_iterator(begin), '\n');
      lines_written_ += static_cast<std::size_t>(std::count(begin, data, '\n'));
      bytes_written_ += static_cast<std::size_t>(whole.base() - begin);
      Fail(written.error);
      return;
    }
    lines_written_ += lines_buffered_;
    bytes_written_ += buffered_;
  }
  buffered_ = 0;
  lines_buffered_ = 0;
}

// Stops writing after the first failure. A regular file is cut back to its last whole line, so
// that every line it holds is a whole point.
void DataFile::Fail(int error) {
  write_error_ = ReasonOf(error);
  reader_left_ = !regular_ && error == EPIPE;
  if (regular_) (void)!::ftruncate(fd_, static_cast<off_t>(bytes_written_));
  ::close(fd_);
  fd_ = -1;
  buffered_ = 0;
  lines_buffered_ = 0;
}

void DataFile::Reset() {
  regular_ = false;
  // Made once, when the first file opens, and left unfilled: each line is written into it.
  // (new char[] leaves it so; the page's standard library has no make_unique_for_overwrite.)
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
  buffered_ = 0;
  lines_buffered_ = lines_written_ = bytes_written_ = 0;
  open_error_.clear();
  write_error_.clear();
  reader_left_ = false;
}

void DataFile::Close() {
  if (!IsOpen()) return;
  Flush();
  memory_ = nullptr;
  if (fd_ < 0) return;
  if (::close(fd_) != 0 && write_error_.empty()) write_error_ = ReasonOf(errno);
  fd_ = -1;
}

}  // namespace cgene
