/*
 * Collects shapes in one batch and passes it by reference to the current sink, emptying it once
 * Take returns, so a sink must copy what it wants to keep.
 */
#include "run/shape_hand_on.h"

namespace cgene {

void ShapeHandOn::To(ShapeSink* sink, std::size_t generation) {
  // Comes before the switch, since HandOn delivers to whatever sink_ still holds.
  HandOn(generation);
  sink_ = sink;
  repeats_left_to_sink_ = sink != nullptr && sink->LeavesOutRepeats();
  shapes_taken_together_ = sink != nullptr ? sink->ShapesTakenTogether() : 0;
}

void ShapeHandOn::AddText(float x, float y, std::string_view text) {
  batch_.texts.emplace_back(text);
  batch_.shapes.push_back(
      {Shape::Kind::kText, x, y, 0.0f, 0.0f, static_cast<std::uint32_t>(batch_.texts.size() - 1)});
}

void ShapeHandOn::HandOn(std::size_t generation) {
  if (sink_ == nullptr || batch_.shapes.empty()) return;
  batch_.generation = generation;
  sink_->Take(batch_);
  Drop();
}

void ShapeHandOn::Drop() {
  batch_.shapes.clear();
  batch_.texts.clear();
}

}  // namespace cgene
