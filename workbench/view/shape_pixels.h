// Where the shapes of a drawing, in twips, fall on the pixels of the window: the one rule by
// which the window paints its plot and its pictures and the page draws its plot.
//
// A line is symmetric about its middle, as a marker's arms are: the middle goes to the pixel it
// falls in and each half to whole pixels, so that every "+" and "x" has the same crisp shape
// wherever it stands, its arms as long either side. A circle's centre goes to the pixel it
// falls in and the circle is drawn about that pixel's middle, so that every "o" looks the same.
// A text stands where it falls, unsnapped.
#pragma once

#include <cmath>

#include "run/shape.h"

namespace cgene {

// A line's middle and half along one axis, in pixels of the window, before they are snapped.
inline double LineMiddle(float from, float to, double pixels_per_twip) {
  return (from + to) / 2.0 * pixels_per_twip;
}
inline double LineHalf(float from, float to, double pixels_per_twip) {
  return (to - from) / 2.0 * pixels_per_twip;
}

// A line from the pixel middle - half to the pixel middle + half, in whole pixels.
struct SnappedLine {
  double middle_x, middle_y;
  double half_x, half_y;
};

inline SnappedLine SnapLine(const Shape& line, double pixels_per_twip) {
  return {std::floor(LineMiddle(line.x1, line.x2, pixels_per_twip)),
          std::floor(LineMiddle(line.y1, line.y2, pixels_per_twip)),
          std::round(LineHalf(line.x1, line.x2, pixels_per_twip)),
          std::round(LineHalf(line.y1, line.y2, pixels_per_twip))};
}

// A circle about the middle of the pixel (x, y), in whole pixels, of a radius in pixels.
struct SnappedCircle {
  double x, y;
  double radius;
};

inline SnappedCircle SnapCircle(const Shape& circle, double pixels_per_twip) {
  return {std::floor(circle.x1 * pixels_per_twip), std::floor(circle.y1 * pixels_per_twip),
          circle.x2 * pixels_per_twip};
}

}  // namespace cgene
