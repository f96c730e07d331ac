#include "window/plot_painter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QString>
#include <cmath>
#include <vector>

namespace cgene::view {
namespace {

// The pixel that a point falls in, as drawing without antialiasing addresses it: a line at
// whole coordinates covers the pixels it passes through, one pixel wide.
QPointF PixelOf(double x, double y) {
  return {std::floor(x), std::floor(y)};
}

// The lines of the markers are symmetric about their middle. The middle goes to its pixel and
// each half to whole pixels, so that every "+" and "x" has the same crisp shape
// wherever it stands, and a screen of twice the pixels shows that shape at twice the size.
QLineF CrispLine(const Shape& line, double s) {
  const QPointF middle = PixelOf((line.x1 + line.x2) / 2.0 * s, (line.y1 + line.y2) / 2.0 * s);
  const QPointF half(std::round((line.x2 - line.x1) / 2.0 * s),
                     std::round((line.y2 - line.y1) / 2.0 * s));
  return {middle - half, middle + half};
}

}  // namespace

void PaintShapes(QPainter& painter, const DisplayList& plot, std::size_t from,
                 double pixels_per_twip, const QColor& colour) {
  const double s = pixels_per_twip;
  painter.setRenderHint(QPainter::Antialiasing, false);
  // One pixel of the window wide: on a scaled screen the lines widen with everything else.
  QPen pen(colour, 1.0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const double ascent = QFontMetricsF(painter.font()).ascent();

  // Runs of lines go to the painter in one call: the markers of a long run are many.
  std::vector<QLineF> lines;
  const auto flush = [&] {
    if (lines.empty()) return;
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    lines.clear();
  };
  const auto& shapes = plot.Shapes();
  for (std::size_t i = from; i < shapes.size(); ++i) {
    const Shape& shape = shapes[i];
    switch (shape.kind) {
      case Shape::Kind::kLine:
        lines.push_back(CrispLine(shape, s));
        break;
      case Shape::Kind::kCircle: {
        flush();
        // A circle is smooth only when antialiased. Its centre goes to the centre of its pixel,
        // as a marker's middle does, so that every "o" looks the same.
        painter.setRenderHint(QPainter::Antialiasing, true);
        const double radius = shape.x2 * s;
        const QPointF centre = PixelOf(shape.x1 * s, shape.y1 * s) + QPointF(0.5, 0.5);
        painter.drawEllipse(centre, radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
      }
      case Shape::Kind::kText:
        flush();
        painter.drawText(QPointF(shape.x1 * s, shape.y1 * s + ascent),
                         QString::fromStdString(plot.Texts()[shape.text]));
        break;
    }
  }
  flush();
}

}  // namespace cgene::view
