// The files cgene-batch writes besides the data file, with every write checked.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace cgene::batch {

// Replaces the file at path by one that holds the bytes, whole or not at all: they go to a new
// file beside it, which is renamed over the name once all of them are written, so that a
// failure leaves the old file as it was. A symbolic link at path is replaced, never what it
// points to. The new file has the mode of any new file (0666 less the umask). Returns the
// system's reason when the file could not be replaced, empty when it was.
std::string ReplaceWholeFile(const std::string& path, std::string_view bytes);

// The same for bytes made in pieces: `make` hands each piece to the writer it is given, as it
// makes them, so that a large file need not be held whole.
using PieceWriter = std::function<void(std::string_view piece)>;
std::string ReplaceWholeFileWith(const std::string& path,
                                 const std::function<void(const PieceWriter& write)>& make);

// Flushes a stream; returns the reason why what was written to it did not all go out, empty
// when it did.
std::string FlushStream(std::ostream& stream);

}  // namespace cgene::batch
