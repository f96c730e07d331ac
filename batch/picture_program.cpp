#include "batch/picture_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "run/one_line_text.h"

namespace cgene::batch {

bool SavesPictures(const BatchArguments& arguments) {
  return arguments.png_path || arguments.svg_path || arguments.task == BatchArguments::Task::kAll;
}

int HandOverTo(const char* program, const char* installed_folder, char** argv, std::ostream& err) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  std::string path = (self.parent_path() / program).string();
  if (!error && ::access(path.c_str(), X_OK) != 0) {
    path = (self.parent_path() / installed_folder / program).lexically_normal().string();
  }
  if (!error) {
    ::execv(path.c_str(), argv);  // the C runtime ends argv with a null pointer
    error = std::error_code(errno, std::generic_category());
  }
  err << "cgene-batch: cannot start " << OneLine(path)
      << " to save the picture: " << error.message() << '\n';
  return 1;
}

}  // namespace cgene::batch
