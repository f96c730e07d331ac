#include "batch/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "batch/file_kind.h"
#include "run/descriptor.h"
#include "run/path_standing.h"
#include "workbench/record/picture_record.h"

namespace cgene::batch {
namespace {

constexpr const char* kTooLong = "it is longer than 1 GiB, the longest picture file read";

// Reads to the end of the file, one byte past the bound at most.
std::variant<std::string, Unreadable> ReadToTheEnd(int fd, std::size_t expected) {
  std::string bytes(std::min(expected, kMaxPictureBytes) + 1, '\0');
  std::size_t size = 0;
  while (size <= kMaxPictureBytes) {
    if (size == bytes.size()) bytes.resize(std::min(2 * size, kMaxPictureBytes + 1));
    const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Unreadable{std::strerror(errno)};
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  if (size > kMaxPictureBytes) return Unreadable{kTooLong};
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::variant<std::string, Unreadable> ReadPictureFile(const std::string& path) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return Unreadable{std::strerror(errno)};
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return Unreadable{std::strerror(errno)};
  if (!S_ISREG(info.st_mode)) {
    return Unreadable{"it is " + KindOfFile(info.st_mode) + ", not a regular file"};
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > kMaxPictureBytes) return Unreadable{kTooLong};
  return ReadToTheEnd(file.Get(), size);
}

std::variant<RunRecord, std::string> RecordOfPicture(std::string_view picture) {
  auto text = RecordInPicture(picture);
  if (auto* none = std::get_if<NoRecord>(&text)) return std::move(none->reason);
  auto record = ParseRecord(std::get<std::string>(text));
  if (const auto* damage = std::get_if<std::string>(&record)) {
    return "the run record is damaged: " + *damage;
  }
  return record;
}

}  // namespace cgene::batch
