#include "window/summary_painter.h"

#include <QFontMetricsF>

namespace cgene::view {
namespace {

QColor ColourOf(const Rgb& rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

void PaintSummary(QPainter& painter, const SummaryPicture& picture, double pixels_per_twip) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const auto at = [pixels_per_twip](float x, float y) {
    return QPointF(x * pixels_per_twip, y * pixels_per_twip);
  };
  for (const SummaryPicture::Cell& cell : picture.cells) {
    painter.fillRect(
        QRectF(at(cell.left, cell.top), at(cell.left + cell.width, cell.top + cell.height)),
        ColourOf(cell.colour));
  }
  for (const SummaryPicture::Line& line : picture.lines) {
    painter.setPen(QPen(ColourOf(line.colour), 0));  // cosmetic: a pixel wide at any scale
    painter.drawLine(at(line.x1, line.y1), at(line.x2, line.y2));
  }
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(painter.font());
  for (const SummaryPicture::Text& text : picture.texts) {
    const QString words = QString::fromStdString(text.text);
    const double width = metrics.horizontalAdvance(words);
    const double shift = text.anchor == SummaryPicture::Anchor::kStart    ? 0
                         : text.anchor == SummaryPicture::Anchor::kMiddle ? width / 2
                                                                          : width;
    painter.drawText(at(text.x, text.y) - QPointF(shift, 0), words);
  }
  painter.restore();
}

PlotLegend LegendOfSummary(const SummaryPicture& picture) {
  PlotLegend legend;
  for (const SummaryPicture::LegendLine& line : picture.legend) {
    legend.lines.push_back(
        {QString::fromStdString(line.text), line.colour ? ColourOf(*line.colour) : QColor()});
  }
  if (picture.bar) {
    ColourBar bar;
    for (const Rgb& colour : picture.bar->colours) bar.colours.push_back(ColourOf(colour));
    bar.first = QString::fromStdString(picture.bar->low);
    bar.last = QString::fromStdString(picture.bar->high);
    legend.bar = std::move(bar);
  }
  return legend;
}

std::vector<cgene::Shape> ShapesOfSummary(const SummaryPicture& picture) {
  std::vector<cgene::Shape> shapes;
  for (const SummaryPicture::Line& line : picture.lines) {
    shapes.push_back({cgene::Shape::Kind::kLine, line.x1, line.y1, line.x2, line.y2});
  }
  for (const SummaryPicture::Text& text : picture.texts) {
    shapes.push_back({cgene::Shape::Kind::kText, text.x, text.y, text.x, text.y});
  }
  return shapes;
}

}  // namespace cgene::view
