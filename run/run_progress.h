// How far a long run has come, and the user's wish to stop it: the window shows a progress
// bar with Cancel, cgene-batch a percentage on a terminal and Ctrl-C.
#pragma once

namespace cgene {

inline constexpr const char* kCancelledMessage =
    "The run was cancelled; the points drawn so far are kept, in the plot and in the data file.";

class RunProgress {
 public:
  virtual ~RunProgress() = default;
  // Called every few thousand points with the x of the point last plotted, the fraction of
  // the run done; returns false when the run is to stop there.
  virtual bool Continue(double done) = 0;
  // Called once, just before the run plots its first point: by then its plot is cleared and
  // its settings are read, with the axis labels they set.
  virtual void BeforeFirstPoint() {}
};

// How many points a run plots between two calls of Continue: often enough for a smooth bar,
// seldom enough to cost nothing.
inline constexpr unsigned kPointsPerProgress = 4096;

}  // namespace cgene
