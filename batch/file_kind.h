// What stands at a path where cgene-batch reads or writes a whole file: only a regular file
// will do, since a pipe waits for its other end and a device may never end or fill.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace cgene::batch {

// The kind of file of a mode, as a message says it: "a named pipe", "a folder", ...
std::string KindOfFile(mode_t mode);

// Why a file replaced whole cannot be written at path, found before anything runs: nothing
// when a regular file or a symbolic link stands there (either is replaced) or nothing does;
// else what stands there, as "it is a named pipe, not a regular file". A path that cannot be
// looked at is left to the write, which tells its reason.
std::optional<std::string> NotReplaceable(const std::string& path);

}  // namespace cgene::batch
