// The temporary files being written beside the files they will replace, known to the program
// so that a signal that ends it can remove them first instead of leaving them behind.
#pragma once

#include <string>

namespace cgene {

// Marks the file at path as temporary for the mark's life.
class TemporaryFileMark {
 public:
  explicit TemporaryFileMark(const std::string& path);
  ~TemporaryFileMark();
  TemporaryFileMark(const TemporaryFileMark&) = delete;
  TemporaryFileMark& operator=(const TemporaryFileMark&) = delete;

 private:
  int slot_ = -1;  // none: more files at once than the program keeps track of
};

// Removes every file marked temporary. Safe in a signal handler: it only reads atomics and
// calls unlink.
void RemoveTemporaryFiles() noexcept;

}  // namespace cgene
