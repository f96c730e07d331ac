#include "run/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "run/data_file.h"
#include "run/descriptor.h"
#include "run/path_standing.h"
#include "run/temporary_files.h"

namespace cgene {
namespace {

constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;
// How much of the name the temporary name keeps, so that its two dots and its suffix still
// fit in a file name.
constexpr std::size_t kLongestStem = NAME_MAX - 2 - kSuffixLength;

// A new file open for writing, marked temporary, or the system's error when none could be made.
struct TemporaryFile {
  int fd = -1;
  std::string path;
  int error = 0;
  std::unique_ptr<TemporaryFileMark> mark;
};

// Makes a file beside the one at path, in its folder so that a rename can replace that one:
// hidden, with a random suffix, ".NAME.XXXXXX". It is made exclusively, so it is never a file
// that stood there, and with the mode of any new file, which the umask narrows. It is marked
// temporary before it is made, so that no signal finds it made and not yet marked.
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
    made.mark = std::make_unique<TemporaryFileMark>(made.path);
    made.fd = ::open(made.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (made.fd >= 0) break;
    made.error = errno;
    made.mark.reset();
    if (made.error != EEXIST) break;
  }
  return made;
}

// The pieces written to fd; after the first write that fails, they are made but go nowhere.
// Returns that write's error, 0 when every one succeeded.
int WritePieces(int fd, const PieceMaker& make) {
  int error = 0;
  make([&](std::string_view piece) {
    if (error == 0) error = WriteAll(fd, piece).error;
  });
  return error;
}

std::string ReplaceWhole(const std::string& path, const PieceMaker& make) {
  const TemporaryFile temporary = MakeFileBeside(path);
  if (temporary.fd < 0) return ReasonOf(temporary.error);
  int error = 0;
  try {
    error = WritePieces(temporary.fd, make);
  } catch (...) {
    // A maker that gives up leaves the file as it was.
    ::close(temporary.fd);
    ::unlink(temporary.path.c_str());
    throw;
  }
  if (::close(temporary.fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.path.c_str(), path.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.path.c_str());
  return ReasonOf(error);
}

std::string WriteAsItStands(const std::string& path, const PieceMaker& make) {
  const Descriptor file(OpenWithoutWaiting(path, O_WRONLY | O_APPEND));
  if (file.Get() < 0) {
    const int error = errno;
    // A named pipe opens for writing only while something reads it; the system's words for
    // that ("No such device or address") do not say so.
    struct stat info {};
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
      return "it is a named pipe that nothing reads";
    }
    return ReasonOf(error);
  }
  return WriteWholeTo(file.Get(), make);
}

}  // namespace

std::string WriteWholeFile(const std::string& path, const PieceMaker& make) {
  switch (StandingOf(path)) {
    case Standing::kFolder:
      return ReasonOf(EISDIR);
    case Standing::kAsItStands:
      return WriteAsItStands(path, make);
    case Standing::kNothing:
    case Standing::kRegular:
    case Standing::kReplaceableLink:
      break;
  }
  return ReplaceWhole(path, make);
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
  return WriteWholeFile(path, [bytes](const PieceWriter& write) { write(bytes); });
}

std::string WriteWholeTo(int fd, const PieceMaker& make) {
  const int error = WritePieces(fd, make);
  return error == 0 ? std::string() : ReasonOf(error);
}

}  // namespace cgene
