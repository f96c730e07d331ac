// The plot area as a drawing surface in twips, origin at the top-left inner corner. Drawing at
// coordinates that are numbers raises no floating-point fault flag, so that a run need not
// look at the flags again after every marker.
#pragma once

#include <string_view>

namespace cgene {

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Clear() = 0;
  virtual float Width() const = 0;   // drawable width in twips
  virtual float Height() const = 0;  // drawable height in twips
  virtual void Line(float x1, float y1, float x2, float y2) = 0;
  virtual void Circle(float cx, float cy, float radius) = 0;
  // Prints text with its top-left corner at (x, y), transparent background.
  virtual void Print(float x, float y, std::string_view text) = 0;
};

}  // namespace cgene
