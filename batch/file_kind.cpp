#include "batch/file_kind.h"

#include <sys/stat.h>

namespace cgene::batch {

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

std::optional<std::string> NotWritable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !(S_ISDIR(info.st_mode) || S_ISSOCK(info.st_mode))) {
    return std::nullopt;
  }
  return "it is " + KindOfFile(info.st_mode);
}

}  // namespace cgene::batch
