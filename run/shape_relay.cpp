#include "run/shape_relay.h"

#include <thread>
#include <utility>
#include <vector>

namespace cgene {

void ShapeRelay::Take(const DisplayList& plot, std::span<const Shape> shapes) {
  ShapeBatch batch;
  {
    const std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      batch = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  batch.generation = plot.Generation();
  batch.shapes.assign(shapes.begin(), shapes.end());
  batch.texts.clear();
  for (Shape& shape : batch.shapes) {
    if (shape.kind != Shape::Kind::kText) continue;
    batch.texts.push_back(plot.Texts()[shape.text]);
    shape.text = static_cast<std::uint32_t>(batch.texts.size() - 1);
  }
  const std::lock_guard lock(mutex_);
  waiting_.push_back(std::move(batch));
}

void ShapeRelay::Close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
}

bool ShapeRelay::Next(ShapeBatch& batch) {
  if (batch.shapes.capacity() != 0) {
    const std::lock_guard lock(mutex_);
    spare_.push_back(std::move(batch));
  }
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      if (!waiting_.empty()) {
        batch = std::move(waiting_.front());
        waiting_.pop_front();
        break;
      }
      if (closed_) return false;
    }
    std::this_thread::yield();
  }
  LeaveOutRepeats(batch);
  return true;
}

void ShapeRelay::LeaveOutRepeats(ShapeBatch& batch) {
  if (batch.generation != generation_) {
    recent_.Restart();
    generation_ = batch.generation;
  }
  // Texts are never repeats.
  std::erase_if(batch.shapes, [this](const Shape& shape) {
    return shape.kind != Shape::Kind::kText && recent_.Repeats(shape);
  });
}

}  // namespace cgene
