#include "batch/named_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <variant>

#include "run/one_line_text.h"

namespace cgene::batch {
namespace {

using FileIdentity = std::variant<std::pair<dev_t, ino_t>, std::filesystem::path>;

FileIdentity IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return std::pair{info.st_dev, info.st_ino};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::filesystem::path(path).lexically_normal();
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

}  // namespace

std::vector<NamedFile> FilesNamed(const BatchArguments& arguments) {
  const std::pair<const char*, std::optional<std::string>> options[] = {
      {"--data", arguments.data_path}, {"--kept-data", arguments.kept_data_path},
      {"--csv", arguments.csv_path},   {"--png", arguments.png_path},
      {"--svg", arguments.svg_path},   {"--replay", arguments.replay_path},
      {"--keep", arguments.keep_path},
  };
  std::vector<NamedFile> files;
  for (const auto& [option, path] : options) {
    if (path && !path->empty()) files.push_back({option, *path});
  }
  return files;
}

std::optional<std::string> OneFileNamedTwice(const std::vector<NamedFile>& files) {
  std::vector<FileIdentity> identities;
  for (const NamedFile& file : files) identities.push_back(IdentityOf(file.path));
  for (std::size_t second = 1; second < files.size(); ++second) {
    for (std::size_t first = 0; first < second; ++first) {
      if (identities[first] != identities[second]) continue;
      return files[first].option + " \"" + OneLine(files[first].path) + "\" and " +
             files[second].option + " \"" + OneLine(files[second].path) + "\" name one file";
    }
  }
  return std::nullopt;
}

}  // namespace cgene::batch
