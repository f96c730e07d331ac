// Any bytes as a picture whose run record cgene-batch --replay and --keep read: as they are, as
// a PNG whose chunks all pass their checks (so that a change reaches what a chunk holds), and
// as an SVG. Each is read with a bounded heap; a record read is one a replay can run, and
// written into a picture again it reads back as the same record.
#include <zlib.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/picture_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/heap_peak.h"
#include "tests/fuzz/record_checks.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_record.h"

namespace {

using cgene::fuzz::Finding;
using namespace std::string_view_literals;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// The least of pictures: a PNG of one pixel without its image data, and an empty SVG; the
// record's reader looks at neither image.
constexpr std::string_view kLeastPng =
    "\x89PNG\r\n\x1a\n"
    "\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90\x77\x53\xde"
    "\0\0\0\0IEND\xae\x42\x60\x82"sv;
constexpr std::string_view kLeastSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"></svg>\n";

// The heap a picture's reading may hold at once: the record's text and its parsed JSON take some
// tens of bytes for every byte of the picture (a JSON array of empty arrays takes the most).
constexpr std::size_t kHeapPerPictureByte = 128;
constexpr std::size_t kHeapOfAnyPicture = std::size_t{1} << 20;

std::uint32_t GetBigEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

void PutBigEndian(char* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(value >> (24 - 8 * i));
}

// The two texts one after the other, in a block of exactly their size.
std::vector<char> Joined(std::string_view first, std::string_view second) {
  std::vector<char> joined(first.size() + second.size());
  std::copy(second.begin(), second.end(), std::copy(first.begin(), first.end(), joined.begin()));
  return joined;
}

// The bytes after a PNG's signature, the check of every whole chunk among them written anew.
std::vector<char> AsSoundPng(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) bytes.remove_prefix(kPngSignature.size());
  std::vector<char> png = Joined(kPngSignature, bytes);
  for (std::size_t at = kPngSignature.size(); at + 12 <= png.size();) {
    const std::uint32_t length = GetBigEndian({png.data() + at, 4});
    if (length > png.size() - at - 12) break;
    const auto* type_and_data = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    PutBigEndian(png.data() + at + 8 + length,
                 static_cast<std::uint32_t>(crc32(0, type_and_data, 4 + length)));
    at += 12 + length;
  }
  return png;
}

std::vector<char> AsSvg(std::string_view bytes) {
  return Joined("<svg>", bytes);
}

// The record written into the least PNG and the least SVG reads back from each as it was.
void CheckCarried(const cgene::RunRecord& record) {
  const std::string text = cgene::RecordText(record);
  for (const std::string& picture :
       {cgene::PngWithRecord(kLeastPng, text), cgene::SvgWithRecord(kLeastSvg, text)}) {
    const auto back = cgene::batch::RecordOfPicture(picture);
    if (const auto* refused = std::get_if<std::string>(&back)) {
      Finding("a record written into a picture is refused when read back", *refused);
    }
    if (std::get<cgene::RunRecord>(back) != record) {
      Finding("a record written into a picture reads back as another record", text);
    }
  }
}

void CheckPicture(std::string_view picture) {
  cgene::fuzz::HeapPeak heap;
  const auto read = cgene::batch::RecordOfPicture(picture);
  if (heap.Bytes() > kHeapOfAnyPicture + kHeapPerPictureByte * picture.size()) {
    Finding("reading a picture's record takes a heap out of proportion to the picture",
            std::to_string(heap.Bytes()) + " bytes for " + std::to_string(picture.size()));
  }
  if (const auto* why = std::get_if<std::string>(&read)) {
    cgene::fuzz::CheckOneLine("a picture is refused without a one-line reason", *why);
    return;
  }
  const auto& record = std::get<cgene::RunRecord>(read);
  cgene::fuzz::CheckRecordRules(record);
  cgene::fuzz::CheckRecordTextRoundTrip(record);
  CheckCarried(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = cgene::fuzz::Bytes(data, size);
  CheckPicture(bytes);
  // Each form in a block of its own size, so that the sanitizer sees any read past its end.
  const std::vector<char> png = AsSoundPng(bytes);
  if (std::string_view(png.data(), png.size()) != bytes) CheckPicture({png.data(), png.size()});
  if (bytes.find("<svg") == std::string_view::npos) {
    const std::vector<char> svg = AsSvg(bytes);
    CheckPicture({svg.data(), svg.size()});
  }
  return 0;
}
