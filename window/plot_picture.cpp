#include "window/plot_picture.h"

#include <QLabel>
#include <QPainter>
#include <vector>

#include "sheet/control_ids.h"
#include "window/control_id.h"
#include "window/plot_area.h"
#include "window/png_file.h"
#include "window/svg_file.h"
#include "workbench/picture_layout.h"
#include "workbench/picture_record.h"
#include "workbench/run_record.h"

namespace cgene::view {
namespace {

// The title's and the plot area's places in the window, and where they stand in the picture
// (workbench/picture_layout.h).
struct PicturePlaces {
  QRect title;  // in the window
  QRect plot;   // in the window, with the labels shown
  QSize size;
  QPoint title_at;
  QPoint plot_at;
};

PixelRect PixelsOf(const QRect& rect) {
  return {rect.left(), rect.top(), rect.width(), rect.height()};
}

PicturePlaces PlacesOf(QWidget& form) {
  const QRect title = form.findChild<QWidget*>(ControlId(kTitleLabelId))->geometry();
  std::vector<PixelRect> labels;
  for (int n = 1; n <= kAxisLabelCount; ++n) {
    const auto* label = form.findChild<QLabel*>(ControlId(AxisLabelId(n)));
    if (label != nullptr && label->isVisibleTo(&form))
      labels.push_back(PixelsOf(label->geometry()));
  }
  const PictureLayout laid =
      LayOutPicture(PixelsOf(title),
                    PixelsOf(form.findChild<QWidget*>(ControlId(kPlotAreaId))->geometry()), labels);
  return {title, QRect(laid.plot.left, laid.plot.top, laid.plot.width, laid.plot.height),
          QSize(laid.width, laid.height), QPoint(laid.title_x, laid.title_y),
          QPoint(laid.plot_x, laid.plot_y)};
}

// Paints the picture with the plot drawn from its shapes at the painter's scale.
void PaintPicture(QWidget& form, QPainter& painter, const PicturePlaces& places) {
  auto* plot_area = form.findChild<PlotArea*>(ControlId(kPlotAreaId));
  plot_area->PaintFromShapes(true);
  const auto flags = QWidget::DrawWindowBackground | QWidget::DrawChildren;
  form.render(&painter, places.title_at, QRegion(places.title), flags);
  form.render(&painter, places.plot_at, QRegion(places.plot), flags);
  plot_area->PaintFromShapes(false);
}

std::string RecordTextOf(Workbench& workbench) {
  const auto record = RecordOfLastRun(workbench);
  return record ? RecordText(*record) : std::string();
}

}  // namespace

QImage PlotPictureImage(QWidget& form, double scale) {
  const PicturePlaces places = PlacesOf(form);
  QImage image(places.size * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(form.palette().window().color());
  QPainter painter(&image);
  PaintPicture(form, painter, places);
  return image;
}

std::string PlotPicturePng(QWidget& form, Workbench& workbench) {
  const std::string png = PngFile(PlotPictureImage(form, kPrintScale));
  const std::string record = RecordTextOf(workbench);
  return record.empty() || png.empty() ? png : PngWithRecord(png, record);
}

std::string PlotPictureSvg(QWidget& form, Workbench& workbench) {
  const PicturePlaces places = PlacesOf(form);
  const std::string svg = SvgFile(form, places.size, workbench.State().title,
                                  [&](QPainter& painter) { PaintPicture(form, painter, places); });
  const std::string record = RecordTextOf(workbench);
  return record.empty() || svg.empty() ? svg : SvgWithRecord(svg, record);
}

}  // namespace cgene::view
