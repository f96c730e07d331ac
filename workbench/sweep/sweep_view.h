// How a sweep shown is seen: as its family, every run's curves, or as its summary, one point a
// run and series that a statistic picks. The words of the window's and the page's choice, and
// the statistic its fields choose.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "workbench/sweep/summary_statistic.h"

namespace cgene {

// A label's "&" marks its Alt key in the window; the page shows the label without it.
struct SweepViewTexts {
  std::string_view title;
  std::string_view family;
  std::string_view summary;
  std::string_view statistic;
  std::string_view level;
  std::string_view show;
  std::string_view cancel;
};

inline constexpr SweepViewTexts kSweepViewTexts{
    .title = "Sweep view",
    .family = "&Family: every run's curves",
    .summary = "S&ummary: one number per run and series",
    .statistic = "S&tatistic",
    .level = "&Level",
    .show = "Show",
    .cancel = "Cancel",
};

// The statistics offered, in the order offered, each by its words and by cgene-batch's name.
struct StatisticChoice {
  std::string_view text;
  std::string_view name;
  bool takes_level;
};

inline constexpr std::array kStatisticChoices{
    StatisticChoice{"The end value", "end", false},
    StatisticChoice{"The largest value", "max", false},
    StatisticChoice{"The smallest value", "min", false},
    StatisticChoice{"The first x above the level", "first-above", true},
    StatisticChoice{"The first x below the level", "first-below", true},
};

// The statistic of choice `choice` (from 0) with the level typed, with a point or with
// decimal_mark; or why the level is no number, as a sentence.
std::variant<SummaryStatistic, std::string> StatisticOfChoice(std::size_t choice,
                                                              std::string_view level,
                                                              char decimal_mark);

}  // namespace cgene
