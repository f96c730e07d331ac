#include "window/whole_pixel_markers.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace cgene::view {

bool PaintsWholePixels(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (device == nullptr || device->devicePixelRatioF() != 1.0) return false;
  const QPaintEngine* engine = painter.paintEngine();
  const QTransform transform = painter.deviceTransform();
  return engine != nullptr && engine->type() == QPaintEngine::Raster &&
         transform.type() <= QTransform::TxTranslate &&
         transform.dx() == std::round(transform.dx()) &&
         transform.dy() == std::round(transform.dy());
}

std::vector<QPoint> RingPixels(double radius) {
  // The disc of the pixels whose centres lie within half a pixel beyond the radius; its ring is
  // the pixels of the disc that touch, even at a corner, a pixel outside it.
  const auto in_disc = [radius](int dx, int dy) { return std::hypot(dx, dy) <= radius + 0.5; };
  const int reach = static_cast<int>(std::ceil(radius)) + 1;
  std::set<std::pair<int, int>> ring;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (!in_disc(dx, dy)) continue;
      bool edge = false;
      for (int ny = -1; ny <= 1; ++ny) {
        for (int nx = -1; nx <= 1; ++nx) edge = edge || !in_disc(dx + nx, dy + ny);
      }
      if (edge) ring.insert({dx, dy});
    }
  }
  // Where the disc's edge is nearly straight, a lone pixel can stand out of it on an axis: a
  // spur with one neighbour or none, dropped until every pixel of the ring has two.
  const auto neighbours = [&ring](int dx, int dy) {
    return ring.count({dx + 1, dy}) + ring.count({dx - 1, dy}) + ring.count({dx, dy + 1}) +
           ring.count({dx, dy - 1});
  };
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto pixel = ring.begin(); pixel != ring.end();) {
      if (neighbours(pixel->first, pixel->second) < 2) {
        pixel = ring.erase(pixel);
        dropped = true;
      } else {
        ++pixel;
      }
    }
  }
  // A ring of less than a pixel is its anchor's pixel.
  if (ring.empty()) return {QPoint(0, 0)};
  std::vector<QPoint> pixels;
  for (const auto& [dx, dy] : ring) pixels.emplace_back(dx, dy);
  return pixels;
}

std::vector<QPoint> DiagonalPixels(int hx, int hy) {
  // The line falling to the right, t from -half to half, mirrored across for one that rises.
  const int half = std::abs(hx);
  const int across = (hx > 0) == (hy > 0) ? 1 : -1;
  std::vector<QPoint> pixels;
  for (int t = -half; t <= half; ++t) pixels.emplace_back(t * across, t);
  // A pixel beside the step from t to t + 1 on every other pair of steps the same distance from
  // the middle, from the ends in: about the square root of two pixels to a diagonal pixel, the
  // pixels per unit of length of a line across, and the same shape turned about the middle.
  for (int step = -half; step < 0; ++step) {
    if ((step + half) % 2 != 0) continue;
    const int mirrored = -step - 1;  // the same step seen from the other end
    pixels.emplace_back(step * across, step + 1);
    pixels.emplace_back((mirrored + 1) * across, mirrored);
  }
  return pixels;
}

void AddPixels(std::vector<QPointF>& points, QPointF anchor, const std::vector<QPoint>& offsets) {
  for (const QPoint& offset : offsets) points.push_back(anchor + offset);
}

}  // namespace cgene::view
