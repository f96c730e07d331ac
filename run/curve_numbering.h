// Which curve a plotted point belongs to, told by where its x stands among the points before it
// and by its marker. Curves drawn one after another each start again further left: each such
// start opens a round. Curves drawn side by side plot one point each at every x, in the same
// order as at the round's first x: a point's place in that order is its slot. Points beyond
// those slots at one x (a column that ends a curve) belong to the last slot. A curve is the
// points of one marker in one round and slot, numbered among the curves of its marker in the
// order their first points were drawn; the point readout and the tidy table number alike.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace cgene {

struct CurveName {
  char marker;  // '+', 'x', 'o', or '\0' for a marker that draws nothing
  int number;   // 1, 2, ... among the curves of this marker
};

class CurveNumbering {
 public:
  // The curve of the point just drawn at x with that marker, as an index into Curves(). Inline:
  // it is called for every point.
  std::uint32_t Place(char marker, double x) {
    if (x == last_x_) {
      ++slot_;
    } else {
      opening_ = x < last_x_;
      if (opening_) {
        round_curves_.clear();
      }
      slot_ = 0;
      last_x_ = x;
    }
    if (opening_) slots_ = slot_ + 1;
    const std::uint32_t slot = std::min(slot_, slots_ - 1);
    if (slot >= round_curves_.size()) round_curves_.resize(slot + 1, kNoCurves);
    std::uint32_t& curve = round_curves_[slot][KindOf(marker)];
    if (curve == kNone) {
      curve = static_cast<std::uint32_t>(curves_.size());
      curves_.push_back({marker, ++curves_of_kind_[KindOf(marker)]});
    }
    return curve;
  }

  // A new drawing: its first point opens a round, however far left it lies.
  void Restart() { *this = CurveNumbering(); }

  // The curves in the order their first points were drawn.
  const std::vector<CurveName>& Curves() const { return curves_; }

 private:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  using CurvesOfKind = std::array<std::uint32_t, 4>;  // '+', 'x', 'o', any other marker
  static constexpr CurvesOfKind kNoCurves{kNone, kNone, kNone, kNone};

  static std::size_t KindOf(char marker) {
    switch (marker) {
      case '+':
        return 0;
      case 'x':
        return 1;
      case 'o':
        return 2;
      default:
        return 3;
    }
  }

  std::vector<CurveName> curves_;
  std::array<int, 4> curves_of_kind_{};
  // The curve of each slot of the round being drawn, by marker kind.
  std::vector<CurvesOfKind> round_curves_;
  // The x of the point before; a first point opens a round however far left it lies.
  double last_x_ = std::numeric_limits<double>::infinity();
  bool opening_ = false;  // the points at the first x of a round
  std::uint32_t slot_ = 0;
  std::uint32_t slots_ = 1;  // the points at the first x of this round
};

}  // namespace cgene
