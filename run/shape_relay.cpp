/*
 * A queue between two threads: Take and Close feed it under mutex_, Next drains it in order and
 * filters repeats, and painted batches come back through spare_ to be refilled.
 */
#include "run/shape_relay.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace cgene {

void ShapeRelay::Take(const ShapeBatch& batch) {
  ShapeBatch copy;
  {
    const std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      copy = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  // Filled outside the lock, so that the painting thread is not held up while the shapes are
  // copied.
  copy.generation = batch.generation;
  copy.shapes.assign(batch.shapes.begin(), batch.shapes.end());
  copy.texts.assign(batch.texts.begin(), batch.texts.end());
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(copy));
  }
  ready_.notify_one();
}

void ShapeRelay::Close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_one();
}

bool ShapeRelay::Next(ShapeBatch& batch) {
  constexpr auto kAwake = std::chrono::milliseconds(2);
  std::unique_lock lock(mutex_);
  // A batch without storage, such as a caller's fresh one, has nothing to lend.
  if (batch.shapes.capacity() != 0) spare_.push_back(std::move(batch));
  const auto given = [this] { return closed_ || !waiting_.empty(); };
  for (const auto until = std::chrono::steady_clock::now() + kAwake;
       !given() && std::chrono::steady_clock::now() < until;) {
    // Unlocked while yielding, or Take could not queue the batch awaited here.
    lock.unlock();
    std::this_thread::yield();
    lock.lock();
  }
  ready_.wait(lock, given);
  // Nothing waiting here means closed; batches queued before Close still come out first.
  if (waiting_.empty()) return false;
  batch = std::move(waiting_.front());
  waiting_.pop_front();
  lock.unlock();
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
