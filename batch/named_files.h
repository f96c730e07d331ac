// The files a command line names, outputs and pictures read, each by its option: no two of
// them may be one file, or one would be lost to the other, or read after it was overwritten.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_arguments.h"

namespace cgene::batch {

struct NamedFile {
  std::string option;
  std::string path;
  bool written = false;  // an output, which "-" names standard output for
};

// Every file the arguments name, in the order of their options; an empty path names none (an
// empty --data is no data file). A further output is one more row of this list.
std::vector<NamedFile> FilesNamed(const BatchArguments& arguments);

// The first two of the files that are one file, said in a line: by the same path, a symbolic
// link or another spelling of it ("./X", "dir/../X"), or two outputs to standard output. A file
// that exists is known by its device and inode, one yet to be made by its absolute path with links
// and dot folders resolved.
std::optional<std::string> OneFileNamedTwice(const std::vector<NamedFile>& files);

}  // namespace cgene::batch
