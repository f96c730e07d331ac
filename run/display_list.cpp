#include "run/display_list.h"

namespace cgene {

void DisplayList::Clear() {
  shapes_.clear();
  texts_.clear();
  ++generation_;
}

void DisplayList::Line(float x1, float y1, float x2, float y2) {
  shapes_.push_back({Shape::Kind::kLine, x1, y1, x2, y2});
}

void DisplayList::Circle(float cx, float cy, float radius) {
  shapes_.push_back({Shape::Kind::kCircle, cx, cy, radius, 0.0f});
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
