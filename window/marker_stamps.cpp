#include "window/marker_stamps.h"

#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "window/whole_pixel_markers.h"

namespace cgene::view {
namespace {

// Markers are a few pixels across; larger shapes are left to the painter, and so are the
// shapes of a drawing with more kinds than a plot's markers.
constexpr int kLargestReach = 16;
constexpr std::size_t kMostStamps = 64;

// Premultiplied grey of shade and opacity v: every value a channel can hold, in one pixel.
std::uint32_t Shade(int v) {
  const auto c = static_cast<std::uint32_t>(v);
  return c << 24 | c << 16 | c << 8 | c;
}

}  // namespace

const MarkerStamps::Stamp* MarkerStamps::Line(int hx, int hy) {
  if (std::abs(hx) > kLargestReach || std::abs(hy) > kLargestReach) return nullptr;
  return Find(false, hx, hy, 0);
}

const MarkerStamps::Stamp* MarkerStamps::Circle(double radius) {
  if (!(radius >= 0 && radius <= kLargestReach)) return nullptr;
  return Find(true, 0, 0, radius);
}

const MarkerStamps::Stamp* MarkerStamps::Find(bool circle, int hx, int hy, double radius) {
  for (const Stamp& stamp : stamps_) {
    if (stamp.circle == circle && stamp.hx == hx && stamp.hy == hy && stamp.radius == radius) {
      return stamp.usable ? &stamp : nullptr;
    }
  }
  if (stamps_.size() == kMostStamps) return nullptr;
  const Stamp& made = stamps_.emplace_back(Made(circle, hx, hy, radius));
  return made.usable ? &made : nullptr;
}

MarkerStamps::Stamp MarkerStamps::Made(bool circle, int hx, int hy, double radius) {
  Stamp stamp{circle, hx, hy, radius, true, 0, 0, -1, -1, {}};
  // The marker painted once on each shade, in a square of its own with room to spare.
  const double extent = circle ? radius + 2 : std::max(std::abs(hx), std::abs(hy)) + 2;
  const int margin = static_cast<int>(std::ceil(extent)) + 1;
  const int side = 2 * margin + 1;
  const int device_side = side * ratio_;
  QImage strip(QSize(256 * side, side) * ratio_, QImage::Format_ARGB32_Premultiplied);
  strip.setDevicePixelRatio(ratio_);
  for (int y = 0; y < strip.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x) row[x] = Shade(x / device_side);
  }
  {
    QPainter painter(&strip);
    painter.setPen(MarkerPen());
    painter.setBrush(Qt::NoBrush);
    // As PaintShapes draws them: in whole pixels at one device pixel per pixel, otherwise
    // the circle antialiased and the lines crisp.
    const bool whole_pixels = ratio_ == 1 && (circle || IsDiagonal(hx, hy));
    painter.setRenderHint(QPainter::Antialiasing, circle && !whole_pixels);
    const std::vector<QPoint> offsets = !whole_pixels ? std::vector<QPoint>()
                                        : circle      ? RingPixels(radius)
                                                      : DiagonalPixels(hx, hy);
    std::vector<QPointF> pixels;
    for (int v = 0; v < 256; ++v) {
      const QPointF anchor(v * side + margin, margin);
      if (whole_pixels) {
        AddPixels(pixels, anchor, offsets);
      } else if (circle) {
        painter.drawEllipse(anchor + QPointF(0.5, 0.5), radius, radius);
      } else {
        painter.drawLine(QLineF(anchor - QPointF(hx, hy), anchor + QPointF(hx, hy)));
      }
    }
    if (!pixels.empty()) painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
  }

  // Each pixel of the square as a function of its value before: unchanged, black, or a table.
  const int anchor = margin * ratio_;
  for (int y = 0; y < device_side; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(strip.constScanLine(y));
    for (int x = 0; x < device_side; ++x) {
      Table colour{}, alpha{};
      bool unchanged = true, black = true;
      for (int v = 0; v < 256; ++v) {
        const std::uint32_t p = row[v * device_side + x];
        const auto r = static_cast<std::uint8_t>(p >> 16);
        // The channels of a pixel must change alike, each by its own value alone.
        if (static_cast<std::uint8_t>(p >> 8) != r || static_cast<std::uint8_t>(p) != r) {
          stamp.usable = false;
        }
        colour[v] = r;
        alpha[v] = static_cast<std::uint8_t>(p >> 24);
        unchanged = unchanged && r == v && alpha[v] == v;
        black = black && r == 0 && alpha[v] == 255;
      }
      if (unchanged) continue;
      // Ink at the square's edge may have gone beyond it.
      if (x == 0 || y == 0 || x == device_side - 1 || y == device_side - 1) stamp.usable = false;
      Stamp::PixelChange change{x - anchor, y - anchor, nullptr, nullptr};
      if (!black) {
        change.colour = &tables_.emplace_back(colour);
        change.alpha = &tables_.emplace_back(alpha);
      }
      stamp.changes.push_back(change);
      if (stamp.right < stamp.left) {
        stamp.left = stamp.right = change.dx;
        stamp.top = stamp.bottom = change.dy;
      }
      stamp.left = std::min(stamp.left, change.dx);
      stamp.right = std::max(stamp.right, change.dx);
      stamp.top = std::min(stamp.top, change.dy);
      stamp.bottom = std::max(stamp.bottom, change.dy);
    }
  }
  return stamp;
}

}  // namespace cgene::view
