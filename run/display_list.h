// A canvas that keeps what was drawn as a list of shapes, so that the window can repaint it
// at any time and the same drawing can be replayed into a picture file. A shape that repeats
// one of the last few shapes to within a twip is not kept again (run/recent_shapes.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "run/canvas.h"
#include "run/recent_shapes.h"
#include "run/shape.h"

namespace cgene {

// The kept shapes in one block grown by realloc: once large, the block grows by moving its
// pages instead of copying them into fresh ones, each of which the system must clear first.
class ShapeStore {
 public:
  ShapeStore() = default;
  // A copy, for a run kept to compare with, takes a block of its own.
  ShapeStore(const ShapeStore& other);
  ShapeStore& operator=(const ShapeStore& other) {
    ShapeStore copy(other);
    Swap(copy);
    return *this;
  }
  ShapeStore(ShapeStore&& other) noexcept { Swap(other); }
  ShapeStore& operator=(ShapeStore&& other) noexcept {
    Swap(other);
    return *this;
  }
  ~ShapeStore();

  void Append(const Shape& shape) {
    if (size_ == capacity_) Grow();
    shapes_[size_++] = shape;
  }
  void Clear() { size_ = 0; }  // the block stays for the next drawing
  std::span<const Shape> All() const { return {shapes_, size_}; }
  std::size_t size() const { return size_; }

 private:
  void Grow();
  void Swap(ShapeStore& other) noexcept {
    std::swap(shapes_, other.shapes_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  Shape* shapes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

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

class DisplayList;

// Takes a drawing's shapes from the display list as they are drawn, for a drawing that is
// painted as it goes rather than kept.
class ShapeSink {
 public:
  virtual void Take(const DisplayList& plot, std::span<const Shape> shapes) = 0;
  // True for a sink that leaves out the repeats of recent shapes itself: it is handed every
  // shape drawn, and the display list's look-back starts afresh when another sink follows.
  virtual bool LeavesOutRepeats() const { return false; }
  // The shapes handed on together: few hand-overs, and a store that stays in the cache.
  virtual std::size_t ShapesTakenTogether() const { return 16384; }

 protected:
  ~ShapeSink() = default;
};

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
  // The point of the marker just drawn: its x on the plot and the two numbers of its
  // data-file line, kept with the marker so that a point can be read back from the drawing.
  // Inline: it is called for every point, also where the marker repeats.
  void MarkerValues(double x, double a, double b) {
    if (x == last_x_) {
      ++slot_;
    } else {
      opening_ = x < last_x_;
      if (opening_) ++round_;
      slot_ = 0;
      last_x_ = x;
    }
    if (opening_) slots_ = slot_ + 1;
    if (sink_ != nullptr) {
      if (shapes_.size() >= shapes_taken_together_) PassOn();
      return;
    }
    if (shapes_.size() > shapes_before_marker_) {
      markers_.push_back({shapes_before_marker_, a, b, round_, std::min(slot_, slots_ - 1)});
    }
    shapes_before_marker_ = shapes_.size();
  }

  // From now on the shapes go on to `sink` as they are drawn, a marker's whole, and are not
  // kept, nor are the markers: a drawing that only one picture will show then takes no memory
  // for its length. The repeats of recent shapes are left out as before, by the display list
  // or by the sink. Null keeps them again.
  void PassOnTo(ShapeSink* sink);
  // Hands the shapes drawn since the last hand-over on to the sink; none without a sink.
  void PassOn();

  void SetSize(float width, float height);
  std::span<const Shape> Shapes() const { return shapes_.All(); }
  const std::vector<std::string>& Texts() const { return texts_; }
  // The kept markers in drawing order; marker k's shapes run up to the next one's first.
  const std::vector<KeptMarker>& Markers() const { return markers_; }
  // Counts every Clear, so that a painter can tell a fresh drawing from a grown one.
  std::size_t Generation() const { return generation_; }

 private:
  void Keep(const Shape& shape);

  RecentShapes recent_;
  bool repeats_left_to_sink_ = false;
  std::size_t shapes_taken_together_ = 0;
  float width_ = kDefaultWidth;
  float height_ = kDefaultHeight;
  ShapeStore shapes_;
  std::vector<std::string> texts_;
  std::vector<KeptMarker> markers_;
  std::size_t shapes_before_marker_ = 0;  // the shapes kept before the marker being drawn
  // The x of the point before; a first point opens a round however far left it lies.
  double last_x_ = std::numeric_limits<double>::infinity();
  bool opening_ = false;     // the points at the first x of a round
  std::uint32_t round_ = 0;  // counted from 1
  std::uint32_t slot_ = 0;
  std::uint32_t slots_ = 1;  // the points at the first x of this round
  std::size_t generation_ = 0;
  ShapeSink* sink_ = nullptr;
};

}  // namespace cgene
