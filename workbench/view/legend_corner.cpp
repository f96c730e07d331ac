#include "workbench/view/legend_corner.h"

#include <algorithm>

namespace cgene {
namespace {

constexpr std::array<Corner, 4> kCorners{Corner::kTopRight, Corner::kTopLeft, Corner::kBottomRight,
                                         Corner::kBottomLeft};

// Whether the shape reaches into the box: a line by its ends' rectangle, a circle by its
// square, a caption by the point it is printed from.
bool Reaches(const Shape& shape, const LegendBox& box) {
  float left = shape.x1, right = shape.x1, top = shape.y1, bottom = shape.y1;
  switch (shape.kind) {
    case Shape::Kind::kLine:
      left = std::min(shape.x1, shape.x2);
      right = std::max(shape.x1, shape.x2);
      top = std::min(shape.y1, shape.y2);
      bottom = std::max(shape.y1, shape.y2);
      break;
    case Shape::Kind::kCircle:
      left = shape.x1 - shape.x2;
      right = shape.x1 + shape.x2;
      top = shape.y1 - shape.x2;
      bottom = shape.y1 + shape.x2;
      break;
    case Shape::Kind::kText:
      break;
  }
  return right >= box.left && left <= box.left + box.width && bottom >= box.top &&
         top <= box.top + box.height;
}

}  // namespace

LegendBox LegendBoxAt(Corner corner, const LegendRoom& room) {
  const bool right = corner == Corner::kTopRight || corner == Corner::kBottomRight;
  const bool bottom = corner == Corner::kBottomRight || corner == Corner::kBottomLeft;
  return {right ? room.plot_width - kLegendMargin - room.legend_width : kLegendMargin,
          bottom ? room.plot_height - kLegendMargin - room.legend_height : kLegendMargin,
          room.legend_width, room.legend_height};
}

LegendCornerTally::LegendCornerTally(const LegendRoom& room)
    : boxes_{LegendBoxAt(kCorners[0], room), LegendBoxAt(kCorners[1], room),
             LegendBoxAt(kCorners[2], room), LegendBoxAt(kCorners[3], room)} {}

void LegendCornerTally::Count(std::span<const Shape> shapes) {
  for (const Shape& shape : shapes) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      if (Reaches(shape, boxes_[i])) ++covered_[i];
    }
  }
}

Corner LegendCornerTally::Fewest() const {
  const auto fewest = std::min_element(covered_.begin(), covered_.end());
  return kCorners[static_cast<std::size_t>(fewest - covered_.begin())];
}

Corner LegendCorner(std::initializer_list<std::span<const Shape>> drawings,
                    const LegendRoom& room) {
  LegendCornerTally tally(room);
  for (const auto shapes : drawings) tally.Count(shapes);
  return tally.Fewest();
}

}  // namespace cgene
