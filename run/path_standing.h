// What stands at a path that a run or a save writes: one rule for every file cgene writes, the
// data file, the tidy table and the pictures alike.
#pragma once

#include <sys/types.h>

#include <string>

namespace cgene {

enum class Standing {
  kNothing,          // or a path that cannot be looked at: a new file is made, or that fails
  kRegular,          // replaced by a new file
  kReplaceableLink,  // a link to a regular file or to nothing: the link is replaced by a new
                     // file, never what it points to
  kFolder,           // never touched
  kAsItStands,       // a device, a pipe, a descriptor of this process (/dev/stdout leads to
                     // one), or a link to one of them: written as it stands, never replaced
};

Standing StandingOf(const std::string& path);

// The kind of file of a mode, as a message says it: "a named pipe", "a folder", ...
std::string KindOfFile(mode_t mode);

// Opens the path with the flags, without waiting for a pipe's reader, then lets writes wait for
// room as usual: a pipe that nobody reads is a failed open, not a hang, and a slow reader slows
// the writer down instead of losing what it writes.
int OpenWithoutWaiting(const std::string& path, int flags);

}  // namespace cgene
