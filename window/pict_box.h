// The plot area: shows the workbench's display list from a backing image, so that its drawing
// survives covering, uncovering and minimising, and paints only what a run added.
#pragma once

#include <QFrame>
#include <QImage>
#include <cstddef>

#include "run/display_list.h"

namespace cgene::view {

class PictBox final : public QFrame {
  Q_OBJECT

 public:
  PictBox(DisplayList& plot, double pixels_per_twip, QWidget* parent);

  // Brings the backing image up to date with the display list.
  void Refresh();
  double PixelsPerTwip() const { return pixels_per_twip_; }
  // While set, the plot area paints from its shapes rather than from its backing image, so a
  // picture at any resolution is drawn at that resolution.
  void PaintFromShapes(bool from_shapes) { from_shapes_ = from_shapes; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ResetImage();

  DisplayList& plot_;
  double pixels_per_twip_;
  QImage image_;
  std::size_t painted_ = 0;
  bool from_shapes_ = false;
  std::size_t generation_ = static_cast<std::size_t>(-1);
};

}  // namespace cgene::view
