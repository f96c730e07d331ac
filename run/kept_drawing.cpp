#include "run/kept_drawing.h"

#include <cstdlib>
#include <cstring>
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

}  // namespace cgene
