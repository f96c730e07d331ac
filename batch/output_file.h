// The files cgene-batch writes besides the data file, with every write checked.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace cgene::batch {

// Writes bytes to path, replacing what a regular file held. Returns the system's reason when
// a part of it could not be written, empty when all of it was.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

// Flushes a stream; returns the reason why what was written to it did not all go out, empty
// when it did.
std::string FlushStream(std::ostream& stream);

}  // namespace cgene::batch
