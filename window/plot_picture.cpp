#include "window/plot_picture.h"

#include <QLabel>
#include <QPainter>
#include <vector>

#include "sheet/control_ids.h"
#include "window/control_id.h"
#include "window/plot_area.h"
#include "window/png_file.h"
#include "window/svg_file.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_record.h"
#include "workbench/view/picture_layout.h"

namespace cgene::view {
namespace {

// The title's and the plot area's places in the window, and where they stand in the picture
// (workbench/view/picture_layout.h).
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

PicturePlaces PlacesOf(QWidget& main_window) {
  const QRect title = main_window.findChild<QWidget*>(ControlId(kTitleLabelId))->geometry();
  std::vector<PixelRect> labels;
  for (int n = 1; n <= kAxisLabelCount; ++n) {
    const auto* label = main_window.findChild<QLabel*>(ControlId(AxisLabelId(n)));
    if (label != nullptr && label->isVisibleTo(&main_window))
      labels.push_back(PixelsOf(label->geometry()));
  }
  const PictureLayout laid = LayOutPicture(
      PixelsOf(title),
      PixelsOf(main_window.findChild<QWidget*>(ControlId(kPlotAreaId))->geometry()), labels);
  return {title, QRect(laid.plot.left, laid.plot.top, laid.plot.width, laid.plot.height),
          QSize(laid.width, laid.height), QPoint(laid.title_x, laid.title_y),
          QPoint(laid.plot_x, laid.plot_y)};
}

// Paints the picture with the plot drawn from its shapes at the painter's scale.
void PaintPicture(QWidget& main_window, QPainter& painter, const PicturePlaces& places) {
  auto* plot_area = main_window.findChild<PlotArea*>(ControlId(kPlotAreaId));
  plot_area->PaintFromShapes(true);
  const auto flags = QWidget::DrawWindowBackground | QWidget::DrawChildren;
  main_window.render(&painter, places.title_at, QRegion(places.title), flags);
  main_window.render(&painter, places.plot_at, QRegion(places.plot), flags);
  plot_area->PaintFromShapes(false);
}

std::string RecordTextOf(Workbench& workbench) {
  const auto record = RecordOfLastRun(workbench);
  return record ? RecordText(*record) : std::string();
}

}  // namespace

QImage PlotPictureImage(QWidget& main_window, double scale) {
  const PicturePlaces places = PlacesOf(main_window);
  QImage image(places.size * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(main_window.palette().window().color());
  QPainter painter(&image);
  PaintPicture(main_window, painter, places);
  return image;
}

std::string PlotPicturePng(QWidget& main_window, Workbench& workbench) {
  const std::string png = PngFile(PlotPictureImage(main_window, kPrintScale));
  const std::string record = RecordTextOf(workbench);
  return record.empty() || png.empty() ? png : PngWithRecord(png, record);
}

std::string PlotPictureSvg(QWidget& main_window, Workbench& workbench) {
  const PicturePlaces places = PlacesOf(main_window);
  const std::string svg =
      SvgFile(main_window, places.size, workbench.State().title,
              [&](QPainter& painter) { PaintPicture(main_window, painter, places); });
  const std::string record = RecordTextOf(workbench);
  return record.empty() || svg.empty() ? svg : SvgWithRecord(svg, record);
}

}  // namespace cgene::view
