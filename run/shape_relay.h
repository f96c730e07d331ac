// Hands a drawing's shapes from the thread that runs the figure to a thread that paints them,
// so that a picture is painted while the run goes on rather than after it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "run/recent_shapes.h"
#include "run/shape_hand_on.h"

namespace cgene {

// The display list hands on every shape it is given, and the painting thread leaves out the
// repeats of recent shapes as the display list would have: the running thread does no more
// than copy. It copies into the storage of a batch already painted, from a batch that stays
// in its own cache: writing the shapes straight into storage the painting thread used last
// costs it more than the copy.
class ShapeRelay final : public ShapeSink {
 public:
  // On the running thread: copies the batch handed on by the display list.
  void Take(const ShapeBatch& batch) override;
  bool LeavesOutRepeats() const override { return true; }
  // Smaller batches than a painter in the running thread takes: the last one is painted after
  // the runs have ended.
  std::size_t ShapesTakenTogether() const override { return 4096; }
  // On the running thread: no more shapes come.
  void Close();

  // On the painting thread: waits for the next batch and moves it into `batch`, without the
  // shapes that repeat recent ones; false once the relay is closed and every batch has been
  // taken. A batch given back by an earlier call lends its storage to a later one. The wait
  // stays awake for a moment, giving way to any other thread that is ready, before it sleeps:
  // a processor that has gone to sleep may take longer to wake, on a virtual machine, than a
  // batch takes to paint.
  bool Next(ShapeBatch& batch);

 private:
  void LeaveOutRepeats(ShapeBatch& batch);

  // Painting thread only: the look-back, and the drawing it looks back over.
  RecentShapes recent_;
  std::size_t generation_ = static_cast<std::size_t>(-1);

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<ShapeBatch> waiting_;
  std::vector<ShapeBatch> spare_;  // taken batches whose storage is used again
  bool closed_ = false;
};

}  // namespace cgene
