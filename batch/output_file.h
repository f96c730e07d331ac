// The outputs cgene-batch writes besides the data file, with every write checked: each a file
// by the rule of every file cgene writes, or standard output when it is named "-".
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "run/whole_file.h"

namespace cgene::batch {

// The name of standard output for any output of the command line, the data files included;
// a file of that name is "./-".
inline constexpr std::string_view kStandardOutputName = "-";
inline bool NamesStandardOutput(std::string_view path) {
  return path == kStandardOutputName;
}

// How a message names an output: "standard output", or its path on one line.
std::string OutputName(const std::string& path);

// Writes the pieces that `make` hands out to the output named path: standard output as it
// stands, or the file by WriteWholeFile's rule. Returns the reason it could not be written,
// empty when it was.
std::string WriteOutput(const std::string& path, const PieceMaker& make);

// Flushes a stream; returns the reason why what was written to it did not all go out, empty
// when it did.
std::string FlushStream(std::ostream& stream);

}  // namespace cgene::batch
