#include "window/plot_painter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QString>
#include <vector>

namespace cgene::view {

void PaintShapes(QPainter& painter, const DisplayList& plot, std::size_t from,
                 double pixels_per_twip) {
  const double s = pixels_per_twip;
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(Qt::black);
  pen.setCosmetic(true);
  pen.setWidth(1);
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
        lines.emplace_back(shape.x1 * s, shape.y1 * s, shape.x2 * s, shape.y2 * s);
        break;
      case Shape::Kind::kCircle:
        flush();
        painter.drawEllipse(QPointF(shape.x1 * s, shape.y1 * s), shape.x2 * s, shape.x2 * s);
        break;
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
