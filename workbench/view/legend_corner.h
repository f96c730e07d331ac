// Where the legend of a kept run stands: the corner of the plot area where it hides the fewest
// of the shapes drawn, the kept run's and the run drawn over it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "run/shape.h"

namespace cgene {

// In the order they are preferred when they hide as much: the top right first, where the
// legend stood before any was counted.
enum class Corner : std::uint8_t { kTopRight, kTopLeft, kBottomRight, kBottomLeft };

// A rectangle of the plot area, in twips from its top left.
struct LegendBox {
  float left, top, width, height;
};

// The size of a legend and of the plot area it stands in, in twips.
struct LegendRoom {
  float plot_width, plot_height;
  float legend_width, legend_height;
  bool operator==(const LegendRoom&) const = default;
};

// Two pixels of the window: the gap between the legend and the plot area's edges.
inline constexpr float kLegendMargin = 30;

// The legend's box in that corner of the plot area, kLegendMargin from both its edges.
LegendBox LegendBoxAt(Corner corner, const LegendRoom& room);

// Counts, drawing by drawing, the shapes that reach into the legend's box in each corner, so
// that a drawing that grows is counted only where it grew.
class LegendCornerTally {
 public:
  explicit LegendCornerTally(const LegendRoom& room);
  void Count(std::span<const Shape> shapes);
  // The corner whose box holds the fewest shapes counted; the first in Corner's order of
  // those that hold as few.
  Corner Fewest() const;

 private:
  std::array<LegendBox, 4> boxes_;
  std::array<std::size_t, 4> covered_{};
};

// The corner for a legend over these drawings.
Corner LegendCorner(std::initializer_list<std::span<const Shape>> drawings, const LegendRoom& room);

}  // namespace cgene
