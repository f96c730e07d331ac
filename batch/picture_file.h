// A picture file read whole, for the run record it carries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "workbench/record/run_record.h"

namespace cgene::batch {

// The longest picture file read: 1 GiB, over four times the largest picture cgene makes (the
// SVG of a comparison of two runs of figure IV 2-3 over 99999 generations, step 2, is some
// 232 MB). A longer file is no picture of ours, and a file that grows as it is read is not
// read without end.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{1} << 30;

struct Unreadable {
  std::string reason;
};

// The bytes of the regular file at path (a symbolic link to one will do), read whole. Anything
// else is refused without a read: a pipe is opened without waiting for a writer, a device is
// never read from.
std::variant<std::string, Unreadable> ReadPictureFile(const std::string& path);

// The run record in a picture's bytes, as --replay and --keep read it, or why there is none
// to run: the line that follows the picture's path in cgene-batch's message.
std::variant<RunRecord, std::string> RecordOfPicture(std::string_view picture);

}  // namespace cgene::batch
