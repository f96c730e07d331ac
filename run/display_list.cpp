#include "run/display_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace cgene {
namespace {

// Rounds to the nearest whole number, ties to the even one, as std::nearbyint does under the
// default rounding mode, but inline: below 2^23 the sum with 2^23 keeps no fraction, and from
// 2^23 on every float is whole already. A zero comes out as +0, so that equal cells hash alike.
float RoundedTwips(float v) {
  constexpr float kWhole = 8388608.0f;
  const float magnitude = std::fabs(v);
  const float rounded = std::copysign((magnitude + kWhole) - kWhole, v) + 0.0f;
  return magnitude < kWhole ? rounded : v;  // else whole, infinite or not a number
}

// The bits of a float, as std::bit_cast gives them where the library has it (the WebAssembly
// build's has not).
std::uint32_t FloatBits(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

std::uint64_t Bits(float x, float y) {
  return std::uint64_t{FloatBits(x)} << 32 | FloatBits(y);
}

}  // namespace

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

// A cell with a coordinate that is not a number equals no cell, so its hash does not matter.
std::size_t DisplayList::HashOf(const Cell& cell) {
  const std::uint64_t mixed = (Bits(cell.x1, cell.y1) * 0x9E3779B97F4A7C15ull) ^
                              Bits(cell.x2, cell.y2) ^ static_cast<std::uint64_t>(cell.kind);
  return static_cast<std::size_t>((mixed * 0xC2B2AE3D27D4EB4Full) >> (64 - kHashBits));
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
  // The look-back starts afresh: a shape of the last drawing must not hide one of the next.
  first_number_ = next_number_;
  ++generation_;
}

void DisplayList::Keep(const Shape& shape) {
  const Cell cell{shape.kind, RoundedTwips(shape.x1), RoundedTwips(shape.y1),
                  RoundedTwips(shape.x2), RoundedTwips(shape.y2)};
  const std::size_t hash = HashOf(cell);
  const std::uint64_t oldest =
      std::max(first_number_, next_number_ > kRecent ? next_number_ - kRecent : 0);
  // A chain's numbers fall, so the first one past the look-back ends it.
  for (std::uint64_t k = newest_[hash]; k >= oldest; k = older_[k % kRecent]) {
    if (recent_[k % kRecent] == cell) return;
  }
  const std::size_t at = next_number_ % kRecent;
  recent_[at] = cell;
  older_[at] = newest_[hash];
  newest_[hash] = next_number_;
  ++next_number_;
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
  sink_ = sink;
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
