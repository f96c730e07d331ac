#include "batch/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "run/data_file.h"

namespace cgene::batch {
namespace {

constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;
// How much of the name the temporary name keeps, so that its two dots and its suffix still
// fit in a file name.
constexpr std::size_t kLongestStem = NAME_MAX - 2 - kSuffixLength;

// A new file open for writing, or the system's error when none could be made.
struct TemporaryFile {
  int fd = -1;
  std::string path;
  int error = 0;
};

// Makes a file beside the one at path, in its folder so that a rename can replace that one:
// hidden, with a random suffix, ".NAME.XXXXXX". It is made exclusively, so it is never a file
// that stood there, and with the mode of any new file, which the umask narrows.
TemporaryFile MakeFileBeside(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string stem = target.filename().string().substr(0, kLongestStem);
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, kNameLetters.size() - 1);
  TemporaryFile made;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "." + stem + ".";
    for (std::size_t i = 0; i < kSuffixLength; ++i) name += kNameLetters[letter(random)];
    made.path = (target.parent_path() / name).string();
    made.fd = ::open(made.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (made.fd >= 0 || errno != EEXIST) break;
  }
  made.error = made.fd < 0 ? errno : 0;
  return made;
}

}  // namespace

std::string ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  return ReplaceWholeFileWith(path, [bytes](const PieceWriter& write) { write(bytes); });
}

std::string ReplaceWholeFileWith(const std::string& path,
                                 const std::function<void(const PieceWriter& write)>& make) {
  const TemporaryFile temporary = MakeFileBeside(path);
  if (temporary.fd < 0) return std::strerror(temporary.error);
  int error = 0;
  // After the first write that fails, the pieces are made but go nowhere.
  make([&](std::string_view piece) {
    if (error == 0) error = WriteAll(temporary.fd, piece).error;
  });
  if (::close(temporary.fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.path.c_str(), path.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.path.c_str());
  return std::strerror(error);
}

std::string FlushStream(std::ostream& stream) {
  errno = 0;
  stream.flush();
  if (stream) return {};
  return errno != 0 ? std::strerror(errno) : "the stream takes no more output";
}

}  // namespace cgene::batch
