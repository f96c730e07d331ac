// The statistic of a sweep's summary: the one point of a series (a marker and its curve, in
// drawing order) that stands for that series, read off its y values. The end is the series'
// last point; the largest and the smallest are the first point drawn with that y (a y that is
// not a number is passed over); first-above=LEVEL is the first point whose y is above LEVEL,
// strictly, and first-below=LEVEL the first whose y is below it: a series that starts past
// the level has its first point, and one that never goes past it has none, which is no number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cgene {

enum class StatisticKind { kEnd, kMax, kMin, kFirstAbove, kFirstBelow };

struct SummaryStatistic {
  StatisticKind kind = StatisticKind::kEnd;
  double level = 0;  // of kFirstAbove and kFirstBelow
};

// "end", "max", "min", "first-above=LEVEL" or "first-below=LEVEL", LEVEL a finite number
// written out in full; or why the text is none of them, in one line.
std::variant<SummaryStatistic, std::string> ParseStatistic(std::string_view text);

// The statistic as ParseStatistic reads it, its level in the general number format: the
// summary's statistic column.
std::string StatisticName(const SummaryStatistic& statistic);

// Follows the y values of one series in drawing order, each with the number of its point, and
// keeps the number of the point the statistic picks.
class SeriesPick {
 public:
  explicit SeriesPick(const SummaryStatistic& statistic) : statistic_(statistic) {}

  void Add(std::size_t point, double y);
  // None: no point is past the level, or no y is a number.
  std::optional<std::size_t> Picked() const { return picked_; }

 private:
  SummaryStatistic statistic_;
  std::optional<std::size_t> picked_;
  double picked_y_ = 0;
};

}  // namespace cgene
