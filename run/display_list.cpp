#include "run/display_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace cgene {

ShapeStore::ShapeStore(const ShapeStore& other) {
  if (other.size_ == 0) return;
  shapes_ = static_cast<Shape*>(std::malloc(other.size_ * sizeof(Shape)));
  if (shapes_ == nullptr) throw std::bad_alloc();
  std::memcpy(shapes_, other.shapes_, other.size_ * sizeof(Shape));
  size_ = capacity_ = other.size_;
}

ShapeStore::~ShapeStore() {
  std::free(shapes_);
}

void ShapeStore::Grow() {
  const std::size_t capacity = capacity_ == 0 ? 1024 : 2 * capacity_;
  // Shapes are plain values: realloc may move them as bytes.
  void* grown = std::realloc(shapes_, capacity * sizeof(Shape));
  if (grown == nullptr) throw std::bad_alloc();
  shapes_ = static_cast<Shape*>(grown);
  capacity_ = capacity;
}

void DisplayList::Clear() {
  shapes_.Clear();
  texts_.clear();
  markers_.clear();
  shapes_before_marker_ = 0;
  last_x_ = std::numeric_limits<double>::infinity();
  opening_ = false;
  round_ = 0;
  slot_ = 0;
  slots_ = 1;
  recent_.Restart();
  ++generation_;
}

void DisplayList::Keep(const Shape& shape) {
  if (!repeats_left_to_sink_ && recent_.Repeats(shape)) return;
  shapes_.Append(shape);
}

void DisplayList::Line(float x1, float y1, float x2, float y2) {
  Keep({Shape::Kind::kLine, x1, y1, x2, y2});
}

void DisplayList::Circle(float cx, float cy, float radius) {
  Keep({Shape::Kind::kCircle, cx, cy, radius, 0.0f});
}

void DisplayList::Print(float x, float y, std::string_view text) {
  texts_.emplace_back(text);
  const auto index = static_cast<std::uint32_t>(texts_.size() - 1);
  shapes_.Append({Shape::Kind::kText, x, y, 0.0f, 0.0f, index});
  shapes_before_marker_ = shapes_.size();  // a text is no part of a marker
}

void DisplayList::PassOnTo(ShapeSink* sink) {
  PassOn();
  // The sink that left out the repeats took the look-back over the last shapes with it.
  if (repeats_left_to_sink_) recent_.Restart();
  sink_ = sink;
  repeats_left_to_sink_ = sink != nullptr && sink->LeavesOutRepeats();
  shapes_taken_together_ = sink != nullptr ? sink->ShapesTakenTogether() : 0;
}

void DisplayList::PassOn() {
  if (sink_ == nullptr || shapes_.size() == 0) return;
  sink_->Take(*this, shapes_.All());
  shapes_.Clear();
  shapes_before_marker_ = 0;
}

void DisplayList::SetSize(float width, float height) {
  width_ = width;
  height_ = height;
}

}  // namespace cgene
