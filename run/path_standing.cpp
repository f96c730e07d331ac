#include "run/path_standing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <string_view>

namespace cgene {
namespace {

// The file system of the system's folder of processes (/proc): a link in it is a descriptor of
// a process, or a process's own folder, never a file of ours to replace.
constexpr long kProcessFileSystem = 0x9fa0;
constexpr std::string_view kProcessFolder = "/proc/";
// The system follows as many links in one path.
constexpr int kMostLinks = 40;
constexpr std::size_t kLongestLink = 4096;

// The folder a path's file lies in: "." for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the link at `path`, or a link it leads to, lies in the system's folder of processes:
// /dev/stdout leads to /proc/self/fd/1, a descriptor, whatever file that descriptor writes.
bool LeadsToADescriptor(std::string path) {
  for (int links = 0; links < kMostLinks; ++links) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    const std::string folder = FolderOf(path);
    struct statfs mounted {};
    if (::statfs(folder.c_str(), &mounted) == 0 &&
        static_cast<long>(mounted.f_type) == kProcessFileSystem) {
      return true;
    }
    std::array<char, kLongestLink> target{};
    const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
    if (size <= 0 || static_cast<std::size_t>(size) == target.size()) return false;
    const std::string next(target.data(), static_cast<std::size_t>(size));
    // Where the folder of processes is not mounted (a chroot), /dev/stdout leads nowhere: it
    // still names a descriptor, never a file to make.
    if (next.starts_with(kProcessFolder)) return true;
    path = next.front() == '/' ? next : folder + "/" + next;
  }
  return false;
}

}  // namespace

Standing StandingOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return Standing::kNothing;
  if (S_ISREG(info.st_mode)) return Standing::kRegular;
  if (S_ISDIR(info.st_mode)) return Standing::kFolder;
  if (!S_ISLNK(info.st_mode) || LeadsToADescriptor(path)) return Standing::kAsItStands;
  if (::stat(path.c_str(), &info) != 0) {
    // A link to nothing is replaced; one whose target cannot be looked at is opened as it
    // stands, and the open says why it fails.
    const bool leads_nowhere = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
    return leads_nowhere ? Standing::kReplaceableLink : Standing::kAsItStands;
  }
  if (S_ISREG(info.st_mode)) return Standing::kReplaceableLink;
  if (S_ISDIR(info.st_mode)) return Standing::kFolder;
  return Standing::kAsItStands;
}

int OpenWithoutWaiting(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  }
  return fd;
}

std::string KindOfFile(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "a file of an unknown kind";
}

}  // namespace cgene
