#include "workbench/record/picture_record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "run/xml_text.h"

namespace cgene {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// The keyword of the text chunk; Latin-1, at most 79 characters.
constexpr std::string_view kPngKeyword = "cgene run record";
constexpr std::string_view kSvgOpen = "<metadata id=\"cgene-run-record\">";
constexpr std::string_view kSvgClose = "</metadata>";
constexpr std::string_view kSvgRootClose = "</svg>";

std::uint32_t Crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char b : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t GetBigEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

// Walks every chunk up to the end chunk, checking each: a file without its end chunk was cut
// short while it was written, and is refused even when its record stands before the cut.
std::variant<std::string, NoRecord> RecordInPng(std::string_view png) {
  std::optional<std::string> record;
  std::size_t at = kPngSignature.size();
  while (at + 12 <= png.size()) {
    const std::uint32_t length = GetBigEndian(png.substr(at));
    if (length > png.size() - at - 12) break;
    const std::string_view type_and_data = png.substr(at + 4, 4 + length);
    if (GetBigEndian(png.substr(at + 8 + length)) != Crc32(type_and_data)) {
      return NoRecord{"the PNG file is damaged (a chunk fails its check)"};
    }
    const std::string_view type = type_and_data.substr(0, 4);
    const std::string_view data = type_and_data.substr(4);
    if (type == "IEND") {
      if (record) return *std::move(record);
      return NoRecord{"the picture carries no run record"};
    }
    if (!record && type == "tEXt" && data.size() > kPngKeyword.size() &&
        data.starts_with(kPngKeyword) && data[kPngKeyword.size()] == '\0') {
      record = std::string(data.substr(kPngKeyword.size() + 1));
    }
    at += 12 + length;
  }
  return NoRecord{"the PNG file is cut short"};
}

// A whole SVG ends with the close of its root, blanks after it allowed.
bool EndsWithItsRoot(std::string_view svg) {
  const std::size_t last = svg.find_last_not_of(" \t\r\n");
  return last != std::string_view::npos && svg.substr(0, last + 1).ends_with(kSvgRootClose);
}

std::variant<std::string, NoRecord> RecordInSvg(std::string_view svg) {
  if (!EndsWithItsRoot(svg)) return NoRecord{"the SVG file is cut short"};
  const std::size_t open = svg.find(kSvgOpen);
  if (open == std::string_view::npos) return NoRecord{"the picture carries no run record"};
  const std::size_t begin = open + kSvgOpen.size();
  const std::size_t close = svg.find(kSvgClose, begin);
  if (close == std::string_view::npos)
    return NoRecord{"the SVG file is damaged (its run record is not closed)"};
  return XmlUnescaped(svg.substr(begin, close - begin));
}

}  // namespace

std::string PngWithRecord(std::string_view png, std::string_view record) {
  // The header chunk comes first: 8 bytes of signature, then 25 bytes of IHDR.
  constexpr std::size_t kAfterHeader = 8 + 25;
  if (!png.starts_with(kPngSignature) || png.size() < kAfterHeader) return std::string(png);
  std::string chunk = "tEXt";
  chunk += kPngKeyword;
  chunk += '\0';
  chunk += record;
  std::string out(png.substr(0, kAfterHeader));
  PutBigEndian(out, static_cast<std::uint32_t>(chunk.size() - 4));
  out += chunk;
  PutBigEndian(out, Crc32(chunk));
  out += png.substr(kAfterHeader);
  return out;
}

std::string SvgWithRecord(std::string_view svg, std::string_view record) {
  const std::size_t root = svg.find("<svg");
  const std::size_t after_root = root == std::string_view::npos ? root : svg.find('>', root);
  if (after_root == std::string_view::npos) return std::string(svg);
  std::string out(svg.substr(0, after_root + 1));
  out += '\n';
  out += kSvgOpen;
  out += XmlEscaped(record);
  out += kSvgClose;
  out += svg.substr(after_root + 1);
  return out;
}

std::variant<std::string, NoRecord> RecordInPicture(std::string_view picture) {
  if (picture.starts_with(kPngSignature)) return RecordInPng(picture);
  if (picture.find("<svg") != std::string_view::npos) return RecordInSvg(picture);
  return NoRecord{"it is neither a PNG nor an SVG picture"};
}

}  // namespace cgene
