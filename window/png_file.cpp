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

// The zlib stream of the scan lines, or empty.
std::string Deflated(const std::string& filtered) {
  z_stream stream{};
  // Level 3: as small as the toolkit's writer makes a window's picture, at a third of its time.
  if (deflateInit2(&stream, 3, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string packed(deflateBound(&stream, static_cast<uLong>(filtered.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(filtered.data()));
  stream.avail_in = static_cast<uInt>(filtered.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return done ? packed : std::string();
}

}  // namespace

std::string PngFile(const QImage& image) {
  if (image.isNull()) return {};
  const bool alpha = image.hasAlphaChannel();
  const int channels = alpha ? 4 : 3;
  const QImage rows =
      image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  const std::string packed = Deflated(ScanLines(rows, channels));
  if (packed.empty()) return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(rows.width()));
  PutBigEndian(header, static_cast<std::uint32_t>(rows.height()));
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
