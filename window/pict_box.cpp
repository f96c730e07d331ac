/*
 * Shapes reach the screen through a backing image: Refresh paints the ones still missing into it
 * and paintEvent copies it. SVG output and PaintFromShapes replay the whole list instead. Refresh
 * has to follow a change to the list, because paintEvent does not update the image.
 */
#include "window/pict_box.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "sheet/layout.h"
#include "window/plot_painter.h"

namespace cgene::view {

PictBox::PictBox(DisplayList& plot, double pixels_per_twip, QWidget* parent)
    : QFrame(parent), plot_(plot), pixels_per_twip_(pixels_per_twip) {
  setObjectName("PictBox");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
}

void PictBox::ResetImage() {
  const QSize inner = contentsRect().size();
  // The models draw in twips of the inner area, whatever the screen's resolution.
  plot_.SetSize(static_cast<float>(inner.width() / pixels_per_twip_),
                static_cast<float>(inner.height() / pixels_per_twip_));
  const qreal ratio = devicePixelRatioF();
  // At ratio 2, an inner area of 400 by 300 gets 800 by 600 pixels, still painted in 400 by 300
  // coordinates.
  image_ = QImage(inner * ratio, QImage::Format_ARGB32_Premultiplied);
  image_.setDevicePixelRatio(ratio);
  image_.fill(QColor::fromRgb(layout::kPlotColour));
  painted_ = 0;
}

void PictBox::Refresh() {
  const QSize inner = contentsRect().size();
  if (generation_ != plot_.Generation() || image_.deviceIndependentSize().toSize() != inner) {
    ResetImage();
    generation_ = plot_.Generation();
  }
  // With 10 shapes painted and 12 listed, only the last two are added; after ResetImage the count
  // is 0, so all are.
  if (painted_ < plot_.Shapes().size()) {
    QPainter painter(&image_);
    painter.setFont(font());
    PaintShapes(painter, plot_, painted_, pixels_per_twip_);
    painted_ = plot_.Shapes().size();
  }
  update();
}

void PictBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  if (from_shapes_ || painter.paintEngine()->type() == QPaintEngine::SVG) {
    // A vector picture holds every kept shape, not the pixels of the backing image.
    painter.fillRect(contentsRect(), QColor::fromRgb(layout::kPlotColour));
    // Set before the translation, which would otherwise shift the clip by the frame's width.
    painter.setClipRect(contentsRect());
    painter.translate(contentsRect().topLeft());
    painter.setFont(font());
    PaintShapes(painter, plot_, 0, pixels_per_twip_);
    return;
  }
  painter.drawImage(contentsRect().topLeft(), image_);
}

}  // namespace cgene::view
