// The frame every figure is drawn in, in twips of the plot area. y = 1 lies an "o"'s radius
// below the top edge, so that an "o" there is seen whole, and y = 0 a further 99 % of the
// height down, which leaves the window's plot area room for a whole "o" at the bottom too. x
// spans the whole width.
#pragma once

namespace cgene {

inline constexpr float kCircleRadius = 20.0f;
inline constexpr double kTopMargin = kCircleRadius;
inline constexpr double kHeightForUnit = 0.99;  // the share of the height from y = 1 to y = 0

// Where x and y, from 0 to 1 across the axes, stand on a plot area `width` by `height` twips.
inline double PlotX(double width, double x) {
  return width * x;
}
inline double PlotY(double height, double y) {
  return height * kHeightForUnit * (1 - y) + kTopMargin;
}
// The x and y, from 0 to 1 across the axes, of a place on the plot area.
inline double UnitX(double width, double px) {
  return px / width;
}
inline double UnitY(double height, double py) {
  return 1 - (py - kTopMargin) / (height * kHeightForUnit);
}

}  // namespace cgene
