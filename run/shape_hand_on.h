// Hands a drawing's shapes on as they are drawn, a batch at a time, for a drawing that is
// painted as it goes rather than kept: a drawing that only one picture will show then takes no
// memory for its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/shape.h"

namespace cgene {

// The shapes of one hand-over, with the texts they print and the drawing they belong to: a
// text's index is into `texts`, so a batch is read without the display list, which the run
// goes on changing.
struct ShapeBatch {
  std::size_t generation = 0;  // the display list's at the hand-over
  std::vector<Shape> shapes;
  std::vector<std::string> texts;
};

// Takes a drawing's shapes as they are drawn.
class ShapeSink {
 public:
  // The shapes drawn since the last hand-over, a marker's whole; the batch is emptied after,
  // its storage kept for the next one.
  virtual void Take(const ShapeBatch& batch) = 0;
  // True for a sink that leaves out the repeats of recent shapes itself: it is handed every
  // shape drawn, and the display list's look-back starts afresh when another sink follows.
  virtual bool LeavesOutRepeats() const { return false; }
  // The shapes handed on together: few hand-overs, and a batch that stays in the cache.
  virtual std::size_t ShapesTakenTogether() const { return 16384; }

 protected:
  ~ShapeSink() = default;
};

// The batch being drawn and the sink it goes to.
class ShapeHandOn {
 public:
  // From now on the shapes go to `sink`, none with null; the batch drawn so far, of drawing
  // `generation`, goes first to the sink it was drawn for.
  void To(ShapeSink* sink, std::size_t generation);
  bool Active() const { return sink_ != nullptr; }
  bool RepeatsLeftToSink() const { return repeats_left_to_sink_; }

  void Add(const Shape& shape) { batch_.shapes.push_back(shape); }
  void AddText(float x, float y, std::string_view text);
  // A marker is drawn whole: the batch goes on once it holds enough shapes. Inline: it is
  // called for every point.
  void MarkerDrawn(std::size_t generation) {
    if (batch_.shapes.size() >= shapes_taken_together_) HandOn(generation);
  }
  // Hands the shapes drawn since the last hand-over on, as of drawing `generation`; none
  // without a sink.
  void HandOn(std::size_t generation);
  // The shapes not handed on belong to a drawing that is gone.
  void Drop();

 private:
  ShapeSink* sink_ = nullptr;
  bool repeats_left_to_sink_ = false;
  std::size_t shapes_taken_together_ = 0;
  ShapeBatch batch_;
};

}  // namespace cgene
