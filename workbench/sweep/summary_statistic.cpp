/*
 * Turns the text of a statistic into a kind and a level, and back into text, and picks the point
 * of a series that the statistic asks for. Parsing and naming both read kStatisticWords, so they
 * agree on the words. SeriesPick keeps its choice so far and not the series, so the points have to
 * reach Add one by one in drawing order.
 */
#include "workbench/sweep/summary_statistic.h"

#include <array>
#include <cmath>

#include "run/one_line_text.h"
#include "sheet/number_text.h"
#include "sheet/strict_number.h"

namespace cgene {
namespace {

struct StatisticWord {
  std::string_view word;
  StatisticKind kind;
  bool takes_level;
};

constexpr std::array kStatisticWords{
    StatisticWord{"end", StatisticKind::kEnd, false},
    StatisticWord{"max", StatisticKind::kMax, false},
    StatisticWord{"min", StatisticKind::kMin, false},
    StatisticWord{"first-above", StatisticKind::kFirstAbove, true},
    StatisticWord{"first-below", StatisticKind::kFirstBelow, true},
};

std::string Quoted(std::string_view text) {
  return "\"" + OneLine(text) + "\"";
}

}  // namespace

std::variant<SummaryStatistic, std::string> ParseStatistic(std::string_view text) {
  const std::size_t equals = text.find('=');
  // With no equals sign, find gives npos and substr takes the whole text. "first-above=0.5" splits
  // into "first-above" and "0.5", while "max=" counts as having a level and is refused.
  const std::string_view word = text.substr(0, equals);
  for (const StatisticWord& known : kStatisticWords) {
    if (known.word != word) continue;
    if (!known.takes_level) {
      if (equals == std::string_view::npos) return SummaryStatistic{known.kind};
      return "the statistic " + std::string(word) + " takes no level";
    }
    if (equals == std::string_view::npos) {
      return "the statistic " + std::string(word) + " needs a level: " + std::string(word) +
             "=LEVEL";
    }
    const std::string_view level_text = text.substr(equals + 1);
    const auto level = StrictDouble(level_text);
    if (!level)
      return "the level " + Quoted(level_text) + " of " + std::string(word) + " is not a number";
    return SummaryStatistic{known.kind, *level};
  }
  return "the statistic " + Quoted(text) +
         " is none of end, max, min, first-above=LEVEL and first-below=LEVEL";
}

std::string StatisticName(const SummaryStatistic& statistic) {
  for (const StatisticWord& known : kStatisticWords) {
    if (known.kind != statistic.kind) continue;
    std::string name(known.word);
    if (known.takes_level) name += "=" + FormatGeneral(statistic.level);
    return name;
  }
  return {};
}

void SeriesPick::Add(std::size_t point, double y) {
  switch (statistic_.kind) {
    case StatisticKind::kEnd:
      picked_ = point;
      return;
    case StatisticKind::kMax:
    case StatisticKind::kMin: {
      if (std::isnan(y)) return;
      // Strictly past the one kept: on a tie the first point drawn stays.
      const bool past = statistic_.kind == StatisticKind::kMax ? y > picked_y_ : y < picked_y_;
      // The first y that is a number is taken whatever its value, since picked_y_ holds no
      // candidate until then: for kMax, -3, -5, -2 pick the first point and then the third.
      if (!picked_ || past) {
        picked_ = point;
        picked_y_ = y;
      }
      return;
    }
    case StatisticKind::kFirstAbove:
    case StatisticKind::kFirstBelow: {
      if (picked_) return;
      // A NaN compares false both ways, so it is passed over. At level 0.5, the values 0.5, 0.7,
      // 0.9 pick the second point for kFirstAbove.
      const bool past = statistic_.kind == StatisticKind::kFirstAbove ? y > statistic_.level
                                                                      : y < statistic_.level;
      if (past) picked_ = point;
      return;
    }
  }
}

}  // namespace cgene
