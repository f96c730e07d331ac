// What stands at a path where cgene-batch reads or writes a whole file: a picture read must be
// a regular file, since a pipe waits for its other end and a device may never end; a file
// written may be anything but a folder or a socket.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace cgene::batch {

// The kind of file of a mode, as a message says it: "a named pipe", "a folder", ...
std::string KindOfFile(mode_t mode);

// Why no file can be written at path, found before anything runs: a folder or a socket stands
// there, or a link leads to one ("it is a folder"). Anything else is written by the rule of
// every output; a path that cannot be looked at is left to the write, which tells its reason.
std::optional<std::string> NotWritable(const std::string& path);

}  // namespace cgene::batch
