// The tables and pictures that cgene writes, each written whole, by the rule of every file it
// writes (what stands at the path decides: see path_standing.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cgene {

// Hands each piece of a file to its writer as it is made, so that a large file need not be
// held whole.
using PieceWriter = std::function<void(std::string_view piece)>;
using PieceMaker = std::function<void(const PieceWriter& write)>;

// Writes the pieces that `make` hands out as the file at path, by what stands there:
// - nothing, a regular file, or a link to a regular file or to nothing: replaced whole or not
//   at all. The pieces go to a new file beside it, ".NAME.XXXXXX", which is renamed over the
//   name once all of them are written, so that a failure leaves the old file as it was; a link
//   is replaced, never what it points to. The new file has the mode of any new file (0666 less
//   the umask), and is marked temporary until it is renamed.
// - a pipe, a device, a descriptor of this process, or a link to one: written as it stands,
//   never replaced; a pipe that nobody reads fails to open.
// - a folder: never touched.
// Returns the system's reason when the file could not be written, empty when it was. A maker
// that throws leaves a file replaced whole as it was.
std::string WriteWholeFile(const std::string& path, const PieceMaker& make);
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

// Writes the pieces to a descriptor that is open already, standard output say, as it stands.
std::string WriteWholeTo(int fd, const PieceMaker& make);

}  // namespace cgene
