// What stands at a path where cgene-batch writes a whole file, looked at before anything runs:
// anything but a folder or a socket will do.
#pragma once

#include <optional>
#include <string>

namespace cgene::batch {

// Why no file can be written at path, found before anything runs: a folder or a socket stands
// there, or a link leads to one ("it is a folder"). Anything else is written by the rule of
// every output; a path that cannot be looked at is left to the write, which tells its reason.
std::optional<std::string> NotWritable(const std::string& path);

}  // namespace cgene::batch
