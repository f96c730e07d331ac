// The markers of a kept drawing, each with its data-file line and the curve it belongs to, so
// that a point can be read back from the drawing. A model's PlotPoint tells every point it
// draws; its curve is told by where its x stands among the points before it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace cgene {

// A kept marker: the first of its kept shapes, the two numbers of its data-file line and the
// curve it belongs to. A marker whose shapes were all repeats is not kept.
struct KeptMarker {
  std::size_t first_shape;
  double a, b;
  // Curves drawn one after another each start again further left: each such start opens a
  // round. Curves drawn side by side plot one point each at every x, in the same order as at
  // the round's first x: a point's place in that order is its slot. Points beyond those
  // slots at one x (a column that ends a curve) belong to the last slot.
  std::uint32_t round, slot;
};

class MarkerRounds {
 public:
  // Places the point just drawn at x in its round and slot. Inline, as Keep: it is called for
  // every point, also where the marker repeats.
  void Place(double x) {
    if (x == last_x_) {
      ++slot_;
    } else {
      opening_ = x < last_x_;
      if (opening_) ++round_;
      slot_ = 0;
      last_x_ = x;
    }
    if (opening_) slots_ = slot_ + 1;
  }
  // Keeps the point just placed, with its data-file numbers a and b, as the marker of the kept
  // shapes from the end of the one before up to `kept_shapes`; none when it kept no shape.
  void Keep(double a, double b, std::size_t kept_shapes) {
    if (kept_shapes > first_shape_) {
      markers_.push_back({first_shape_, a, b, round_, std::min(slot_, slots_ - 1)});
    }
    first_shape_ = kept_shapes;
  }
  // The kept shapes up to `kept_shapes` belong to no marker: a text printed between points.
  void LeaveOut(std::size_t kept_shapes) { first_shape_ = kept_shapes; }
  // A new drawing: its first point opens a round, however far left it lies. The markers'
  // storage stays for the next drawing.
  void Restart() {
    markers_.clear();
    first_shape_ = 0;
    last_x_ = std::numeric_limits<double>::infinity();
    opening_ = false;
    round_ = 0;
    slot_ = 0;
    slots_ = 1;
  }

  // The kept markers in drawing order; marker k's shapes run up to the next one's first.
  const std::vector<KeptMarker>& Markers() const { return markers_; }

 private:
  std::vector<KeptMarker> markers_;
  std::size_t first_shape_ = 0;  // the shapes kept before the marker being drawn
  // The x of the point before; a first point opens a round however far left it lies.
  double last_x_ = std::numeric_limits<double>::infinity();
  bool opening_ = false;     // the points at the first x of a round
  std::uint32_t round_ = 0;  // counted from 1
  std::uint32_t slot_ = 0;
  std::uint32_t slots_ = 1;  // the points at the first x of this round
};

}  // namespace cgene
