#include "batch/file_kind.h"

#include <sys/stat.h>

#include "run/path_standing.h"

namespace cgene::batch {

std::optional<std::string> NotWritable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !(S_ISDIR(info.st_mode) || S_ISSOCK(info.st_mode))) {
    return std::nullopt;
  }
  return "it is " + KindOfFile(info.st_mode);
}

}  // namespace cgene::batch
