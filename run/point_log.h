// Every point a run plots, in drawing order, with the numbers of its data-file line and its
// curve: the rows of the run's tidy table. Unlike a drawing, it keeps the points whose markers
// repeat, so it holds one point for every line of the data file.
#pragma once

#include <cstdint>
#include <deque>

#include "run/curve_numbering.h"

namespace cgene {

struct LoggedPoint {
  double a, b;          // the data-file line "a b"
  std::uint32_t curve;  // an index into the log's curves
  char marker;          // as the curve's, kept here so that a row reads without a look-up
};

class PointLog {
 public:
  // In blocks that stay where they are as the log grows: a heavy run logs millions of points,
  // which a vector would copy again at every doubling.
  using PointSequence = std::deque<LoggedPoint>;

  // Inline: it is called for every point of a run that keeps its log.
  void Add(char marker, double x, double a, double b) {
    points_.push_back({a, b, curves_.Place(marker, x), marker});
  }
  void Clear() {
    points_.clear();
    curves_.Restart();
  }
  // Forgets the points logged so far but not their curves, so that the points logged next are
  // numbered on: for a log whose points are handed on while the run goes on.
  void ForgetPoints() { points_.clear(); }

  const PointSequence& Points() const { return points_; }
  const CurveNumbering& Curves() const { return curves_; }

 private:
  PointSequence points_;
  CurveNumbering curves_;
};

}  // namespace cgene
