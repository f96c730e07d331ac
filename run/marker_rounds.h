// The markers of a kept drawing, each with its data-file line and the curve it belongs to, so
// that a point can be read back from the drawing. A model's PlotPoint tells every point it
// draws; its curve is told by where its x stands among the points before it (CurveNumbering).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "run/curve_numbering.h"

namespace cgene {

// A kept marker: the first of its kept shapes, the two numbers of its data-file line and the
// curve it belongs to, an index into the drawing's curves. A marker whose shapes were all
// repeats is not kept.
struct KeptMarker {
  std::size_t first_shape;
  double a, b;
  std::uint32_t curve;
};

class MarkerRounds {
 public:
  // Places the point just drawn at x with that marker on its curve. Inline, as Keep: it is
  // called for every point, also where the marker repeats.
  void Place(char marker, double x) { curve_ = curves_.Place(marker, x); }
  // Keeps the point just placed, with its data-file numbers a and b, as the marker of the kept
  // shapes from the end of the one before up to `kept_shapes`; none when it kept no shape.
  void Keep(double a, double b, std::size_t kept_shapes) {
    if (kept_shapes > first_shape_) markers_.push_back({first_shape_, a, b, curve_});
    first_shape_ = kept_shapes;
  }
  // The kept shapes up to `kept_shapes` belong to no marker: a text printed between points.
  void LeaveOut(std::size_t kept_shapes) { first_shape_ = kept_shapes; }
  // A new drawing. The markers' storage stays for the next drawing.
  void Restart() {
    markers_.clear();
    first_shape_ = 0;
    curves_.Restart();
  }

  // The kept markers in drawing order; marker k's shapes run up to the next one's first.
  const std::vector<KeptMarker>& Markers() const { return markers_; }
  const CurveNumbering& Curves() const { return curves_; }

 private:
  std::vector<KeptMarker> markers_;
  std::size_t first_shape_ = 0;  // the shapes kept before the marker being drawn
  CurveNumbering curves_;
  std::uint32_t curve_ = 0;  // the curve of the point just placed
};

}  // namespace cgene
