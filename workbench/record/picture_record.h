// A run record carried inside a picture file: a text chunk of a PNG, the metadata of an SVG.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cgene {

// The PNG with the record in a text chunk after its header; the image itself is unchanged.
std::string PngWithRecord(std::string_view png, std::string_view record);
// The SVG with the record as the root's metadata.
std::string SvgWithRecord(std::string_view svg, std::string_view record);

struct NoRecord {
  std::string reason;
};
// The record text a PNG or SVG picture carries, or why there is none to read.
std::variant<std::string, NoRecord> RecordInPicture(std::string_view picture);

}  // namespace cgene
