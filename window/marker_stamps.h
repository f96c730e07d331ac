// Markers stamped straight into an image. The painter rasterises a marker of one shape the same
// way wherever it stands on whole pixels, so each shape is painted once, onto a strip of
// backgrounds of every shade, and what it does to each of its pixels is kept as a table from
// the pixel's old value to its new one. Stamping a marker is then a few table look-ups per
// pixel, and gives the pixels that painting it would give, an antialiased "o" included.
#pragma once

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace cgene::view {

// Black, one pixel of the window wide: on a scaled screen the lines widen with everything else.
inline QPen MarkerPen() {
  return QPen(Qt::black, 1.0);
}

class MarkerStamps {
 public:
  // What one marker shape does to the pixels about its anchor, in device pixels.
  struct Stamp;

  // Stamps for images of `ratio` device pixels per pixel of the window, in the marker pen.
  explicit MarkerStamps(int ratio) : ratio_(ratio) {}

  // The crisp line from anchor - half to anchor + half, in pixels of the window; the
  // antialiased circle of `radius` pixels about the centre of the anchor's pixel. Null for a
  // shape too large to be worth a stamp, or one the painter does not draw pixel by pixel.
  const Stamp* Line(int hx, int hy);
  const Stamp* Circle(double radius);

  int Ratio() const { return ratio_; }

 private:
  friend class StampedImage;
  using Table = std::array<std::uint8_t, 256>;

  const Stamp* Find(bool circle, int hx, int hy, double radius);
  Stamp Made(bool circle, int hx, int hy, double radius);

  int ratio_;
  std::deque<Stamp> stamps_;  // never moved: the callers hold on to them
  std::deque<Table> tables_;  // per changed pixel: its colour channels' table, then its alpha's
};

struct MarkerStamps::Stamp {
  // A change of one pixel at a device offset from the anchor.
  struct PixelChange {
    int dx, dy;
    const Table* colour;  // null when the pixel becomes opaque black whatever it was
    const Table* alpha;
  };
  bool circle;
  int hx, hy;     // a line's half
  double radius;  // a circle's
  bool usable;    // false when the painter's result depends on more than each pixel's value
  int left = 0, top = 0, right = -1, bottom = -1;  // the reach of the changes
  std::vector<PixelChange> changes;
};

// The pixels of an image that a painter is painting, written by stamps. The painter on the
// image holds its only reference, so the image's bits are the painter's too.
class StampedImage {
 public:
  explicit StampedImage(QImage& image)
      : bits_(image.bits()),
        stride_(image.bytesPerLine()),
        width_(image.width()),
        height_(image.height()) {}

  // Stamps at the anchor, in pixels of the window at the stamp's ratio; false, changing
  // nothing, where the stamp would reach beyond the image.
  bool Put(const MarkerStamps::Stamp& stamp, int ratio, int x, int y) {
    const int ax = x * ratio;
    const int ay = y * ratio;
    if (ax + stamp.left < 0 || ay + stamp.top < 0 || ax + stamp.right >= width_ ||
        ay + stamp.bottom >= height_) {
      return false;
    }
    for (const auto& change : stamp.changes) {
      auto* pixel =
          reinterpret_cast<std::uint32_t*>(bits_ + (ay + change.dy) * stride_) + (ax + change.dx);
      if (change.colour == nullptr) {
        *pixel = 0xff000000u;
        continue;
      }
      const auto& colour = *change.colour;
      const std::uint32_t p = *pixel;
      *pixel = std::uint32_t{(*change.alpha)[p >> 24]} << 24 |
               std::uint32_t{colour[(p >> 16) & 0xff]} << 16 |
               std::uint32_t{colour[(p >> 8) & 0xff]} << 8 | colour[p & 0xff];
    }
    return true;
  }

 private:
  std::uint8_t* bits_;
  qsizetype stride_;
  int width_;
  int height_;
};

}  // namespace cgene::view
