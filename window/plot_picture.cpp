#include "window/plot_picture.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "window/pict_box.h"
#include "window/png_file.h"
#include "window/svg_file.h"
#include "workbench/picture_record.h"
#include "workbench/run_record.h"

namespace cgene::view {
namespace {

// The picture stands the figure's title over the plot area and its shown labels, both
// centred, a little apart.
struct PictureLayout {
  QRect title;  // in the window
  QRect plot;   // in the window
  QSize size;
  QPoint title_at;
  QPoint plot_at;
};

PictureLayout LayoutOf(QWidget& form) {
  PictureLayout layout;
  layout.title = form.findChild<QWidget*>("FigTitle")->geometry();
  layout.plot = form.findChild<QWidget*>("PictBox")->geometry();
  for (int n = 1; n <= kAxisLabelCount; ++n) {
    const auto* label = form.findChild<QLabel*>(QString("lab%1").arg(n));
    if (label != nullptr && label->isVisibleTo(&form)) layout.plot |= label->geometry();
  }
  const int gap = layout.title.height() / 2;
  const int width = std::max(layout.title.width(), layout.plot.width());
  layout.size = QSize(width, layout.title.height() + gap + layout.plot.height());
  layout.title_at = QPoint((width - layout.title.width()) / 2, 0);
  layout.plot_at = QPoint((width - layout.plot.width()) / 2, layout.title.height() + gap);
  return layout;
}

// Paints the picture with the plot drawn from its shapes at the painter's scale.
void PaintPicture(QWidget& form, QPainter& painter, const PictureLayout& layout) {
  auto* pict_box = form.findChild<PictBox*>("PictBox");
  pict_box->PaintFromShapes(true);
  const auto flags = QWidget::DrawWindowBackground | QWidget::DrawChildren;
  form.render(&painter, layout.title_at, QRegion(layout.title), flags);
  form.render(&painter, layout.plot_at, QRegion(layout.plot), flags);
  pict_box->PaintFromShapes(false);
}

std::string RecordTextOf(Workbench& workbench) {
  const auto record = RecordOfLastRun(workbench);
  return record ? RecordText(*record) : std::string();
}

}  // namespace

QImage PlotPictureImage(QWidget& form, double scale) {
  const PictureLayout layout = LayoutOf(form);
  QImage image(layout.size * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(form.palette().window().color());
  QPainter painter(&image);
  PaintPicture(form, painter, layout);
  return image;
}

std::string PlotPicturePng(QWidget& form, Workbench& workbench) {
  const std::string png = PngFile(PlotPictureImage(form, kPrintScale));
  const std::string record = RecordTextOf(workbench);
  return record.empty() || png.empty() ? png : PngWithRecord(png, record);
}

std::string PlotPictureSvg(QWidget& form, Workbench& workbench) {
  const PictureLayout layout = LayoutOf(form);
  const std::string svg = SvgFile(form, layout.size, workbench.State().title,
                                  [&](QPainter& painter) { PaintPicture(form, painter, layout); });
  const std::string record = RecordTextOf(workbench);
  return record.empty() || svg.empty() ? svg : SvgWithRecord(svg, record);
}

}  // namespace cgene::view
