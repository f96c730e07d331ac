#include "batch/named_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <variant>

#include "batch/output_file.h"
#include "run/one_line_text.h"

namespace cgene::batch {
namespace {

struct StandardOutput {
  bool operator==(const StandardOutput&) const = default;
};
using FileIdentity = std::variant<std::pair<dev_t, ino_t>, std::filesystem::path, StandardOutput>;

FileIdentity IdentityOf(const NamedFile& file) {
  if (file.written && NamesStandardOutput(file.path)) return StandardOutput{};
  const std::string& path = file.path;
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
  struct Named {
    const char* option;
    std::optional<std::string> path;
    bool written;
  };
  const Named options[] = {
      {"--data", arguments.data_path, true},      {"--kept-data", arguments.kept_data_path, true},
      {"--csv", arguments.csv_path, true},        {"--summary", arguments.summary_path, true},
      {"--png", arguments.png_path, true},        {"--svg", arguments.svg_path, true},
      {"--replay", arguments.replay_path, false}, {"--keep", arguments.keep_path, false},
  };
  std::vector<NamedFile> files;
  for (const auto& [option, path, written] : options) {
    if (path && !path->empty()) files.push_back({option, *path, written});
  }
  return files;
}

std::optional<std::string> OneFileNamedTwice(const std::vector<NamedFile>& files) {
  std::vector<FileIdentity> identities;
  for (const NamedFile& file : files) identities.push_back(IdentityOf(file));
  for (std::size_t second = 1; second < files.size(); ++second) {
    for (std::size_t first = 0; first < second; ++first) {
      if (identities[first] != identities[second]) continue;
      if (std::holds_alternative<StandardOutput>(identities[first])) {
        return files[first].option + " and " + files[second].option +
               " both write to standard output (\"-\")";
      }
      return files[first].option + " \"" + OneLine(files[first].path) + "\" and " +
             files[second].option + " \"" + OneLine(files[second].path) + "\" name one file";
    }
  }
  return std::nullopt;
}

}  // namespace cgene::batch
