// The shapes of a drawing that stay: what the window repaints at any time, what a picture
// replays and what the readout reads its markers from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  std::span<Shape> All() { return {shapes_, size_}; }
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

// The kept shapes in drawing order, and the texts they print: a text is a shape that names its
// text by its index in Texts().
class KeptDrawing {
 public:
  void Add(const Shape& shape) { shapes_.Append(shape); }
  void AddText(float x, float y, std::string_view text) {
    texts_.emplace_back(text);
    shapes_.Append(
        {Shape::Kind::kText, x, y, 0.0f, 0.0f, static_cast<std::uint32_t>(texts_.size() - 1)});
  }
  void Clear() {
    shapes_.Clear();
    texts_.clear();
  }
  std::span<const Shape> Shapes() const { return shapes_.All(); }
  // The shapes to move, as a drawing is moved onto other axes; their texts stay.
  std::span<Shape> ShapesToMove() { return shapes_.All(); }
  const std::vector<std::string>& Texts() const { return texts_; }
  std::size_t Size() const { return shapes_.size(); }

 private:
  ShapeStore shapes_;
  std::vector<std::string> texts_;
};

}  // namespace cgene
