#include "window/ground_palettes.h"

#include <QColor>

namespace cgene::view {

void GroundPalettes::Paint(QWidget* widget, std::uint32_t rgb, QPalette::ColorRole role) {
  widget->setPalette(Coloured(widget->palette(), rgb, role));
  widget->setAutoFillBackground(true);
}

// Controls of one kind under one parent inherit the same palette: one coloured copy serves them.
const QPalette& GroundPalettes::Coloured(const QPalette& inherited, std::uint32_t rgb,
                                         QPalette::ColorRole role) {
  for (const Ground& ground : grounds_) {
    if (ground.rgb == rgb && ground.role == role && ground.inherited.isCopyOf(inherited)) {
      return ground.coloured;
    }
  }
  QPalette coloured = inherited;
  coloured.setColor(role, QColor::fromRgb(rgb));
  grounds_.push_back({inherited, rgb, role, coloured});
  return grounds_.back().coloured;
}

}  // namespace cgene::view
