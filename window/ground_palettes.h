// The coloured grounds of the window's controls: one palette for each colour and role, shared
// by every control that shows it, instead of a palette built for each control.
#pragma once

#include <QPalette>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace cgene::view {

class GroundPalettes {
 public:
  // The widget shows the colour in the role, its background filled with its ground.
  void Paint(QWidget* widget, std::uint32_t rgb, QPalette::ColorRole role);

 private:
  struct Ground {
    QPalette inherited;  // the palette that the widget would have without the colour
    std::uint32_t rgb;
    QPalette::ColorRole role;
    QPalette coloured;
  };
  const QPalette& Coloured(const QPalette& inherited, std::uint32_t rgb, QPalette::ColorRole role);

  std::vector<Ground> grounds_;
};

}  // namespace cgene::view
