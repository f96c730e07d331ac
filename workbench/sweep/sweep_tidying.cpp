#include "workbench/sweep/sweep_tidying.h"

#include <algorithm>
#include <map>

#include "sheet/number_text.h"
#include "sheet/window_state.h"
#include "workbench/figure_run.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

// The sheet that each run types its swept values into: the figure's button, then the edits.
WindowState SheetBeforeSweptValues(const SweepPlan& plan) {
  WindowState sheet;
  ApplyFigureSetup(sheet, plan.figure);
  for (const RowEdit& edit : plan.edits) {
    ParameterRow& row = sheet.Row(edit.row);
    if (row.locked) continue;
    row.value = edit.text;
    NormaliseValueBox(sheet, edit.row);
  }
  return sheet;
}

// What the box of `row` keeps of `typed`.
std::string KeptValue(const WindowState& before, int row, const std::string& typed) {
  WindowState sheet = before;
  sheet.Row(row).value = typed;
  NormaliseValueBox(sheet, row);
  return sheet.Row(row).value;
}

// The typed values that one kept value stands for.
struct OneRun {
  std::string kept;
  std::vector<std::string> typed;
};

// The most values that a collapse names.
constexpr std::size_t kMostNamed = 4;

// "values 0.5 and 1.25 were tidied to 2", or, when the same value was typed again, "value 3 was
// given 2 times".
std::string TellCollapse(const OneRun& run) {
  std::vector<std::string> tidied;
  for (const std::string& typed : run.typed) {
    if (typed != run.kept && std::find(tidied.begin(), tidied.end(), typed) == tidied.end()) {
      tidied.push_back(typed);
    }
  }
  if (tidied.empty()) {
    return "value " + run.kept + " was given " + std::to_string(run.typed.size()) + " times";
  }
  // A range of hundreds of values tidied to its limit names a few of them, and counts the rest.
  const std::size_t named = tidied.size() <= kMostNamed ? tidied.size() : kMostNamed - 1;
  std::string text = tidied.size() == 1 ? "value " : "values ";
  for (std::size_t i = 0; i < named; ++i) {
    if (i != 0) text += i + 1 == tidied.size() ? " and " : ", ";
    text += tidied[i];
  }
  if (named < tidied.size()) text += " and " + std::to_string(tidied.size() - named) + " more";
  return text + (tidied.size() == 1 ? " was" : " were") + " tidied to " + run.kept;
}

// The row's runs, each kept number once in the order first typed. A run reads the number its
// box holds, so two texts of one number ("0.05" and "0.050") are one run.
std::vector<OneRun> RunsOfRow(const WindowState& before, const SweptRow& swept) {
  std::vector<OneRun> runs;
  std::map<double, std::size_t> of_number;
  for (const std::string& typed : swept.values) {
    std::string kept = KeptValue(before, swept.row, typed);
    const auto [found, added] = of_number.try_emplace(ParseNumber(kept), runs.size());
    if (added) runs.push_back({std::move(kept), {}});
    runs[found->second].typed.push_back(typed);
  }
  return runs;
}

}  // namespace

TidiedSweep TidySweptValues(const SweepPlan& plan) {
  TidiedSweep tidied{plan, {}, {}};
  const WindowState before = SheetBeforeSweptValues(plan);
  std::vector<std::string> collapses;
  for (SweptRow& swept : tidied.plan.rows) {
    const std::vector<OneRun> runs = RunsOfRow(before, swept);
    swept.values.clear();
    for (const OneRun& run : runs) {
      swept.values.push_back(run.kept);
      if (run.typed.size() > 1) collapses.push_back(TellCollapse(run));
      for (const std::string& typed : run.typed) {
        const TidiedEdit edit{swept.row, typed, run.kept};
        if (KeptAnotherNumber(typed, run.kept) &&
            std::find(tidied.values.begin(), tidied.values.end(), edit) == tidied.values.end()) {
          tidied.values.push_back(edit);
        }
      }
    }
  }
  if (collapses.empty()) return tidied;
  for (const std::string& collapse : collapses) tidied.told += collapse + "; ";
  const std::size_t runs = RunCount(tidied.plan);
  tidied.told += std::to_string(runs) + (runs == 1 ? " distinct run" : " distinct runs");
  return tidied;
}

}  // namespace cgene
