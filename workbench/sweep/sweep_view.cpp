/*
 * Turns a choice and the level typed for it into a text such as "first-above=0.5" and lets
 * ParseStatistic judge it.
 */
#include "workbench/sweep/sweep_view.h"

#include <algorithm>

#include "workbench/sweep/sweep_proposal.h"

namespace cgene {

std::variant<SummaryStatistic, std::string> StatisticOfChoice(std::size_t choice,
                                                              std::string_view level,
                                                              char decimal_mark) {
  // A choice past the end of the list throws std::out_of_range.
  const StatisticChoice& chosen = kStatisticChoices.at(choice);
  std::string text(chosen.name);
  if (chosen.takes_level) {
    std::string pointed(level);
    // With a decimal comma "0,5" becomes "0.5"; a typed point stays as it is.
    std::replace(pointed.begin(), pointed.end(), decimal_mark, '.');
    text += "=" + pointed;
  }
  auto statistic = ParseStatistic(text);
  if (const auto* why = std::get_if<std::string>(&statistic)) return RefusalSentence(*why);
  return statistic;
}

}  // namespace cgene
