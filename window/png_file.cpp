#include "window/png_file.h"

#include <zlib.h>

#include <cstdint>
#include <string_view>

namespace cgene::view {
namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
  PutBigEndian(out,
               static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(out.size() - start))));
}

// The rows, each after its filter byte 0: the pixels as they are. Flat colours repeat whole runs
// of pixels, which deflate finds as they stand.
std::string ScanLines(const QImage& rows, int channels) {
  const auto row_bytes =
      static_cast<std::size_t>(rows.width()) * static_cast<std::size_t>(channels);
  std::string filtered;
  filtered.reserve((row_bytes + 1) * static_cast<std::size_t>(rows.height()));
  for (int y = 0; y < rows.height(); ++y) {
    filtered += '\0';
    filtered.append(reinterpret_cast<const char*>(rows.constScanLine(y)), row_bytes);
  }
  return filtered;
}

// The same rows of an image without alpha in 32-bit pixels, taken straight from them.
std::string OpaqueScanLines(const QImage& image) {
  const auto width = static_cast<std::size_t>(image.width());
  std::string filtered((3 * width + 1) * static_cast<std::size_t>(image.height()), '\0');
  char* out = filtered.data();
  for (int y = 0; y < image.height(); ++y) {
    *out++ = '\0';
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (std::size_t x = 0; x < width; ++x) {
      *out++ = static_cast<char>(qRed(pixels[x]));
      *out++ = static_cast<char>(qGreen(pixels[x]));
      *out++ = static_cast<char>(qBlue(pixels[x]));
    }
  }
  return filtered;
}

// The zlib stream of the scan lines, or empty. A picture of flat colours packs to a small part of
// its scan lines, so the stream's room starts at a sixteenth of them and doubles as deflate fills
// it, rather than being made, and cleared, for the worst case.
std::string Deflated(const std::string& filtered) {
  z_stream stream{};
  // Level 3: as small as the toolkit's writer makes a window's picture, at a third of its time.
  if (deflateInit2(&stream, 3, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(filtered.data()));
  stream.avail_in = static_cast<uInt>(filtered.size());
  std::string packed;
  int status = Z_OK;
  for (std::size_t room = filtered.size() / 16 + 1024; status == Z_OK; room *= 2) {
    packed.resize(room);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data() + stream.total_out);
    stream.avail_out = static_cast<uInt>(packed.size() - stream.total_out);
    status = deflate(&stream, Z_FINISH);
  }
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return status == Z_STREAM_END ? packed : std::string();
}

}  // namespace

std::string PngFile(const QImage& image) {
  if (image.isNull()) return {};
  const bool alpha = image.hasAlphaChannel();
  const std::string packed =
      Deflated(image.format() == QImage::Format_RGB32 ? OpaqueScanLines(image)
               : alpha ? ScanLines(image.convertToFormat(QImage::Format_RGBA8888), 4)
                       : ScanLines(image.convertToFormat(QImage::Format_RGB888), 3));
  if (packed.empty()) return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height()));
  // 8 bits a channel, RGB or RGBA, deflate, adaptive filters, no interlace.
  header += std::string_view(alpha ? "\x08\x06\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5);
  PutChunk(png, "IHDR", header);
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
    std::string resolution;
    PutBigEndian(resolution, static_cast<std::uint32_t>(image.dotsPerMeterX()));
    PutBigEndian(resolution, static_cast<std::uint32_t>(image.dotsPerMeterY()));
    resolution += '\x01';  // the unit is the metre
    PutChunk(png, "pHYs", resolution);
  }
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace cgene::view
