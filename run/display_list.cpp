#include "run/display_list.h"

namespace cgene {

void DisplayList::Clear() {
  drawing_.Clear();
  rounds_.Restart();
  curve_names_.clear();
  hand_on_.Drop();
  recent_.Restart();
  ++generation_;
}

void DisplayList::Keep(const Shape& shape) {
  if (!hand_on_.RepeatsLeftToSink() && recent_.Repeats(shape)) return;
  if (hand_on_.Active()) {
    hand_on_.Add(shape);
  } else {
    drawing_.Add(shape);
  }
}

void DisplayList::Line(float x1, float y1, float x2, float y2) {
  Keep({Shape::Kind::kLine, x1, y1, x2, y2});
}

void DisplayList::Circle(float cx, float cy, float radius) {
  Keep({Shape::Kind::kCircle, cx, cy, radius, 0.0f});
}

// Texts are never repeats, and no part of a marker.
void DisplayList::Print(float x, float y, std::string_view text) {
  if (hand_on_.Active()) {
    hand_on_.AddText(x, y, text);
  } else {
    drawing_.AddText(x, y, text);
    rounds_.LeaveOut(drawing_.Size());
  }
}

void DisplayList::PassOnTo(ShapeSink* sink) {
  // The sink that left out the repeats took the look-back over the last shapes with it.
  if (hand_on_.RepeatsLeftToSink()) recent_.Restart();
  hand_on_.To(sink, generation_);
}

void DisplayList::SetSize(float width, float height) {
  width_ = width;
  height_ = height;
}

}  // namespace cgene
