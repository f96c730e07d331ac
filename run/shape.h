// One shape of a drawing, as the display list keeps it or hands it on.
#pragma once

#include <cstdint>

namespace cgene {

// Small: a dense run keeps close to a million shapes.
struct Shape {
  enum class Kind : std::uint8_t { kLine, kCircle, kText };
  Kind kind;
  float x1, y1, x2, y2;    // a line's ends; a circle's centre and radius in x1, y1, x2
  std::uint32_t text = 0;  // kText: index into the texts of its drawing or its batch
};
static_assert(sizeof(Shape) <= 24);

}  // namespace cgene
