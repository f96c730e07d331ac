#include "window/plot_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "window/marker_stamps.h"
#include "window/whole_pixel_markers.h"
#include "workbench/view/shape_pixels.h"

namespace cgene::view {
namespace {

// A line snapped to the pixels of the window (workbench/view/shape_pixels.h), its middle at the
// pixel's whole coordinates, where drawing without antialiasing covers that very pixel: a
// screen of twice the pixels shows its shape at twice the size.
struct CrispParts {
  QPointF middle;
  QPointF half;
};

CrispParts CrispPartsOf(const Shape& line, double s) {
  const SnappedLine snapped = SnapLine(line, s);
  return {QPointF(snapped.middle_x, snapped.middle_y), QPointF(snapped.half_x, snapped.half_y)};
}

QLineF CrispLine(const CrispParts& parts) {
  return {parts.middle - parts.half, parts.middle + parts.half};
}

// The floor of a coordinate as an integer, for a coordinate that a stamp can reach: one not
// negative, since the marker about it would not lie wholly within the image, and not far.
bool StampablePixel(double v, int& whole) {
  constexpr double kFar = 1 << 20;
  if (!(v >= 0 && v < kFar)) return false;
  whole = static_cast<int>(v);  // truncation is the floor here
  return true;
}

// std::round of v, halves away from zero, as an integer, when it is small: inline, for the
// lines of a dense drawing. Below 2^20 the difference from the truncated value is exact.
bool WholeRound(double v, int& whole) {
  constexpr double kFar = 1 << 20;
  if (!(std::fabs(v) < kFar)) return false;
  whole = static_cast<int>(v);
  const double fraction = v - whole;
  if (fraction >= 0.5) ++whole;
  if (fraction <= -0.5) --whole;
  return true;
}

// Whether std::round takes v to `whole`: compares only, so that a line whose half is the last
// one's costs no conversion.
bool RoundsTo(double v, int whole) {
  if (whole > 0) return v >= whole - 0.5 && v < whole + 0.5;
  if (whole < 0) return v > whole - 0.5 && v <= whole + 0.5;
  return v > -0.5 && v < 0.5;
}

// The image that the painter paints into pixel for pixel at a whole device pixel ratio,
// unclipped and unblended: there the markers can be stamped. Null on any other device.
QImage* StampableImage(QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const qreal ratio = image->devicePixelRatio();
  const bool plain = image->format() == QImage::Format_ARGB32_Premultiplied &&
                     painter.paintEngine()->type() == QPaintEngine::Raster &&
                     !painter.hasClipping() && painter.opacity() == 1.0 &&
                     painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                     ratio >= 1 && ratio == std::round(ratio) &&
                     painter.deviceTransform() == QTransform::fromScale(ratio, ratio);
  return plain ? image : nullptr;
}

// The stamps of one device pixel ratio, kept from drawing to drawing.
MarkerStamps& StampsAt(int ratio) {
  static std::map<int, MarkerStamps> stamps;
  return stamps.try_emplace(ratio, ratio).first->second;
}

// Stamps the markers of a drawing into the image its painter paints.
class MarkerStamper {
 public:
  MarkerStamper(QImage& image, double pixels_per_twip)
      : image_(image),
        stamps_(StampsAt(static_cast<int>(image.devicePixelRatio()))),
        s_(pixels_per_twip) {}

  // False where the painter is to draw the shape.
  bool Line(const Shape& line) {
    // The half and the middle as SnapLine has them, rounded and floored here without a call.
    const double half_x = LineHalf(line.x1, line.x2, s_);
    const double half_y = LineHalf(line.y1, line.y2, s_);
    const MarkerStamps::Stamp* stamp = nullptr;
    bool found = false;
    for (const Remembered& r : remembered_) {
      if (r.known && RoundsTo(half_x, r.hx) && RoundsTo(half_y, r.hy)) {
        stamp = r.stamp;
        found = true;
        break;
      }
    }
    if (!found) {
      int hx = 0, hy = 0;
      if (!WholeRound(half_x, hx) || !WholeRound(half_y, hy)) return false;
      stamp = stamps_.Line(hx, hy);
      remembered_[next_++ % remembered_.size()] = {true, hx, hy, stamp};
    }
    int x = 0, y = 0;
    return stamp != nullptr && StampablePixel(LineMiddle(line.x1, line.x2, s_), x) &&
           StampablePixel(LineMiddle(line.y1, line.y2, s_), y) &&
           image_.Put(*stamp, stamps_.Ratio(), x, y);
  }

  // The centre and the radius as SnapCircle has them, the centre floored here without a call.
  bool Circle(const Shape& circle) {
    const double radius = circle.x2 * s_;
    if (radius != radius_) {
      radius_ = radius;
      circle_ = stamps_.Circle(radius);
    }
    int x = 0, y = 0;
    return circle_ != nullptr && StampablePixel(circle.x1 * s_, x) &&
           StampablePixel(circle.y1 * s_, y) && image_.Put(*circle_, stamps_.Ratio(), x, y);
  }

 private:
  // A line's half and its stamp: the markers of a plot have lines of a few halves.
  struct Remembered {
    bool known = false;
    int hx = 0, hy = 0;
    const MarkerStamps::Stamp* stamp = nullptr;
  };

  StampedImage image_;
  MarkerStamps& stamps_;
  double s_;
  std::array<Remembered, 4> remembered_{};
  std::size_t next_ = 0;
  double radius_ = -1;
  const MarkerStamps::Stamp* circle_ = nullptr;
};

}  // namespace

void PaintShapes(QPainter& painter, const DisplayList& plot, std::size_t from,
                 double pixels_per_twip, const QColor& colour) {
  PaintShapes(painter, plot.Shapes().subspan(std::min(from, plot.Shapes().size())), plot.Texts(),
              pixels_per_twip, colour);
}

void PaintShapes(QPainter& painter, std::span<const Shape> shapes,
                 const std::vector<std::string>& texts, double pixels_per_twip,
                 const QColor& colour) {
  const double s = pixels_per_twip;
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen = MarkerPen();
  pen.setColor(colour);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const double ascent = QFontMetricsF(painter.font()).ascent();
  // The stamps hold the black markers' pixels: a kept run in grey is painted shape by shape.
  QImage* image = colour == QColor(Qt::black) ? StampableImage(painter) : nullptr;
  std::optional<MarkerStamper> stamper;
  if (image != nullptr) stamper.emplace(*image, s);

  // At one device pixel per pixel the markers' circles and diagonals are drawn in whole pixels
  // of their colour, as the stamps hold them.
  const bool whole_pixels = PaintsWholePixels(painter);
  double ring_radius = -1;
  std::vector<QPoint> ring;

  // Runs of lines and pixels that are not stamped go to the painter in one call each: the
  // markers of a long run are many.
  std::vector<QLineF> lines;
  std::vector<QPointF> pixels;
  const auto flush = [&] {
    if (!lines.empty()) painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    if (!pixels.empty()) painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
    lines.clear();
    pixels.clear();
  };
  for (const Shape& shape : shapes) {
    switch (shape.kind) {
      case Shape::Kind::kLine: {
        if (stamper && stamper->Line(shape)) break;
        const CrispParts parts = CrispPartsOf(shape, s);
        if (whole_pixels && IsDiagonal(parts.half.x(), parts.half.y())) {
          AddPixels(
              pixels, parts.middle,
              DiagonalPixels(static_cast<int>(parts.half.x()), static_cast<int>(parts.half.y())));
          break;
        }
        lines.push_back(CrispLine(parts));
        break;
      }
      case Shape::Kind::kCircle: {
        // Its centre goes to the centre of its pixel, as a marker's middle does, so that every
        // "o" looks the same: a ring of whole pixels at one device pixel per pixel, otherwise
        // antialiased, since a circle is smooth only so.
        if (stamper && stamper->Circle(shape)) break;
        const SnappedCircle snapped = SnapCircle(shape, s);
        const double radius = snapped.radius;
        const QPointF pixel(snapped.x, snapped.y);
        if (whole_pixels && radius >= 0 && radius <= kLargestWholePixelReach) {
          if (radius != ring_radius) {
            ring_radius = radius;
            ring = RingPixels(radius);
          }
          AddPixels(pixels, pixel, ring);
          break;
        }
        flush();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(pixel + QPointF(0.5, 0.5), radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
      }
      case Shape::Kind::kText:
        flush();
        painter.drawText(QPointF(shape.x1 * s, shape.y1 * s + ascent),
                         QString::fromStdString(texts[shape.text]));
        break;
    }
  }
  flush();
}

}  // namespace cgene::view
