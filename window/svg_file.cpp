#include "window/svg_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>
#include <charconv>
#include <cmath>
#include <string_view>

namespace cgene::view {
namespace {

constexpr int kPointsPerInch = 72;

// The whole pixels that the toolkit draws a font of `points` in at `dpi`: it rounds the size
// to two places, then to the nearest pixel.
int PixelsOfPoints(double points, int dpi) {
  const double pixels = std::floor(points * dpi / kPointsPerInch * 100 + 0.5) / 100;
  return static_cast<int>(std::lround(pixels));
}

// The generator, at one point a pixel, writes each font's size as its points, while the window
// draws it, and lays out the text about it, at its whole pixels at the window's resolution:
// the sizes are rewritten as those pixels, the units of the view box. The window sets its fonts
// in points; a text's own characters hold no quote, which the generator escapes.
std::string WithFontsInPixels(std::string_view svg, int dpi) {
  constexpr std::string_view kSize = "font-size=\"";
  std::string out;
  out.reserve(svg.size());
  std::size_t from = 0;
  for (std::size_t at = svg.find(kSize); at != std::string_view::npos; at = svg.find(kSize, from)) {
    const std::size_t value = at + kSize.size();
    const std::size_t end = svg.find('"', value);
    if (end == std::string_view::npos) break;
    double points = 0;
    const auto parsed = std::from_chars(svg.data() + value, svg.data() + end, points);
    if (parsed.ec != std::errc() || parsed.ptr != svg.data() + end) break;
    out += svg.substr(from, value - from);
    out += std::to_string(PixelsOfPoints(points, dpi));
    from = end;
  }
  out += svg.substr(from);
  return out;
}

}  // namespace

std::string SvgFile(const QWidget& window, QSize size, const std::string& title,
                    const std::function<void(QPainter&)>& paint) {
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setResolution(kPointsPerInch);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(), size));
  generator.setTitle(QString::fromStdString(title));
  QPainter painter;
  if (!painter.begin(&generator)) return {};
  paint(painter);
  painter.end();
  return WithFontsInPixels(std::string_view(svg.constData(), static_cast<std::size_t>(svg.size())),
                           window.logicalDpiY());
}

}  // namespace cgene::view
