// A plot area that keeps nothing of what is drawn on it. A run that nobody will see or save as
// a picture still places its points by the plot area's size, so that its data-file lines and
// the faults it meets are those of a run that draws; only the drawing itself is left out.
#pragma once

#include <string_view>

#include "run/canvas.h"

namespace cgene {

class SizeOnlyCanvas final : public Canvas {
 public:
  // Answers the size of `sized_as` as it stands at every question.
  explicit SizeOnlyCanvas(const Canvas& sized_as) : sized_as_(sized_as) {}

  void Clear() override {}
  float Width() const override { return sized_as_.Width(); }
  float Height() const override { return sized_as_.Height(); }
  void Line(float, float, float, float) override {}
  void Circle(float, float, float) override {}
  void Print(float, float, std::string_view) override {}

 private:
  const Canvas& sized_as_;
};

}  // namespace cgene
