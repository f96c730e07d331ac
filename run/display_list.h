// The plot area as a canvas that remembers. A model draws on a Canvas; what becomes of the
// shapes is one of three drawing modes:
//
//   kept         DisplayList keeps every shape but the repeats of recent ones (RecentShapes)
//                in its KeptDrawing, and the markers with their data-file lines and curves
//                (MarkerRounds). Used by the window, which repaints and reads points from it;
//                the page; cgene-batch saving an SVG, a picture of the figure alone or one over
//                a kept run; and the run kept to compare with.
//   size only    SizeOnlyCanvas answers the plot area's size and keeps nothing: cgene-batch
//                saving no picture, its workbench's drawing left out (Drawing::kLeftOut).
//   passed on    DisplayList hands the shapes on to a ShapeSink as they are drawn
//   as drawn     (ShapeHandOn) and keeps none: cgene-batch saving a PNG of the window alone,
//                painted by the plot area in the runs' thread on one processor, else beside
//                them through a ShapeRelay (run/shape_relay.h).
//
//   Line, Circle -> RecentShapes, unless the sink leaves out repeats -+-> KeptDrawing     kept
//   Print ------------------------------------------------------------/ or ShapeHandOn  passed on
//   MarkerValues -> MarkerRounds keeps the marker (kept), or its batch may go on (passed on)
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/canvas.h"
#include "run/kept_drawing.h"
#include "run/marker_rounds.h"
#include "run/recent_shapes.h"
#include "run/shape.h"
#include "run/shape_hand_on.h"

namespace cgene {

class DisplayList final : public Canvas {
 public:
  // The inner size of the plot area at 96 dots per inch: 7695 x 5895 twips less a border of
  // two pixels (30 twips) on every side.
  static constexpr float kDefaultWidth = 7635.0f;
  static constexpr float kDefaultHeight = 5835.0f;

  DisplayList() = default;
  DisplayList(float width, float height) : width_(width), height_(height) {}

  void Clear() override;
  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void Line(float x1, float y1, float x2, float y2) override;
  void Circle(float cx, float cy, float radius) override;
  void Print(float x, float y, std::string_view text) override;
  // The point of the marker just drawn: its marker, its x on the plot and the two numbers of
  // its data-file line, kept with the marker so that a point can be read back from the
  // drawing. Inline: it is called for every point, also where the marker repeats.
  void MarkerValues(char marker, double x, double a, double b) {
    rounds_.Place(marker, x);
    if (hand_on_.Active()) {
      hand_on_.MarkerDrawn(generation_);
    } else {
      rounds_.Keep(a, b, drawing_.Size());
    }
  }

  // From now on the shapes go on to `sink` as they are drawn, a marker's whole, and are not
  // kept, nor are the markers; what is kept stays as it stands. The repeats of recent shapes
  // are left out as before, by the display list or by the sink. Null keeps them again.
  void PassOnTo(ShapeSink* sink);
  // Hands the shapes drawn since the last hand-over on to the sink; none without a sink.
  void PassOn() { hand_on_.HandOn(generation_); }

  void SetSize(float width, float height);
  std::span<const Shape> Shapes() const { return drawing_.Shapes(); }
  // The kept shapes, to move them where the same points stand on other axes.
  std::span<Shape> ShapesToMove() { return drawing_.ShapesToMove(); }
  const std::vector<std::string>& Texts() const { return drawing_.Texts(); }
  const std::vector<KeptMarker>& Markers() const { return rounds_.Markers(); }
  // The curves of the drawing, every point placed on one, kept or not.
  const CurveNumbering& Curves() const { return rounds_.Curves(); }
  // The captions that name the curves, one for each curve of Curves() or fewer, the rest
  // unnamed; a drawing starts with none.
  void NameCurves(std::vector<std::string> names) { curve_names_ = std::move(names); }
  const std::vector<std::string>& CurveNames() const { return curve_names_; }
  // Counts every Clear, so that a painter can tell a fresh drawing from a grown one.
  std::size_t Generation() const { return generation_; }

 private:
  void Keep(const Shape& shape);

  RecentShapes recent_;
  float width_ = kDefaultWidth;
  float height_ = kDefaultHeight;
  KeptDrawing drawing_;
  MarkerRounds rounds_;
  std::vector<std::string> curve_names_;
  ShapeHandOn hand_on_;
  std::size_t generation_ = 0;
};

}  // namespace cgene
