#include "run/display_list.h"

#include <algorithm>
#include <cmath>

namespace cgene {

void DisplayList::Clear() {
  shapes_.clear();
  texts_.clear();
  // The look-back starts afresh: a shape of the last drawing must not hide one of the next.
  recent_count_ = 0;
  recent_next_ = 0;
  ++generation_;
}

void DisplayList::Keep(const Shape& shape) {
  const Cell cell{shape.kind, std::nearbyint(shape.x1), std::nearbyint(shape.y1),
                  std::nearbyint(shape.x2), std::nearbyint(shape.y2)};
  const auto recent_end = recent_.begin() + static_cast<std::ptrdiff_t>(recent_count_);
  if (std::find(recent_.begin(), recent_end, cell) != recent_end) return;
  recent_[recent_next_] = cell;
  recent_next_ = (recent_next_ + 1) % kRecent;
  if (recent_count_ < kRecent) ++recent_count_;
  shapes_.push_back(shape);
}

void DisplayList::Line(float x1, float y1, float x2, float y2) {
  Keep({Shape::Kind::kLine, x1, y1, x2, y2});
}

void DisplayList::Circle(float cx, float cy, float radius) {
  Keep({Shape::Kind::kCircle, cx, cy, radius, 0.0f});
}

void DisplayList::Print(float x, float y, std::string_view text) {
  texts_.emplace_back(text);
  shapes_.push_back({Shape::Kind::kText, x, y, 0.0f, 0.0f, texts_.size() - 1});
}

void DisplayList::SetSize(float width, float height) {
  width_ = width;
  height_ = height;
}

}  // namespace cgene
