// A run of a figure with edits, as every face makes one: the figure's button, each edit typed
// into its box and the box left, then "Repeat simulation". cgene-batch's FIGURE ROW=TEXT ..., a
// run of the module cgene, each run of a sweep and the benchmarks are made here, so that they
// give the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/workbench.h"

namespace cgene {

// A text typed into a value box, which then loses the focus.
struct RowEdit {
  int row;
  std::string text;
  bool operator==(const RowEdit&) const = default;
};

// Whether "Repeat simulation" follows the edits.
enum class Repeat {
  kWhenEdited,  // as cgene-batch runs FIGURE ROW=TEXT: without edits the button's run is the run
  kAlways,      // the run of the edited sheet, edited or not, as a sweep's run is
  kNever,       // the sheet is left typed, for the caller to run
};

struct RunShape {
  Repeat repeat = Repeat::kWhenEdited;
  // Logs the points of the run that counts, for its tidy table: the button's run when no repeat
  // follows, else only the runs after the button. A sweep's bound counts the points logged, so
  // the button's run at the figure's defaults must not count towards it.
  bool log_points = false;
  // Called just before the run that counts, to follow its points as it logs them.
  std::function<void()> before_the_run = nullptr;
};

// An edit whose box, when left, kept another number than the one typed: a value beyond the
// row's limits, or a fraction in a row of whole numbers.
struct TidiedEdit {
  int row;
  std::string typed;
  std::string kept;
  bool operator==(const TidiedEdit&) const = default;
};

// The figure's button, then each edit typed and its box left, in order, then the repeat that
// `shape` asks for; the edits that leaving their boxes tidied, in order. The workbench's output
// file, seed and progress are the caller's.
std::vector<TidiedEdit> RunFigureWithEdits(Workbench& workbench, int figure,
                                           std::span<const RowEdit> edits, RunShape shape = {});

// Whether the box kept another number than the one typed, both read as the sheet prints a
// number (15 significant digits), so that a number typed with more digits is not tidied.
bool KeptAnotherNumber(std::string_view typed, std::string_view kept);

// Each edit typed into its box and the box left, in order: what follows the figure's button;
// the edits that leaving their boxes tidied.
std::vector<TidiedEdit> TypeEdits(Workbench& workbench, std::span<const RowEdit> edits);

// Why the edits cannot be typed into the sheet that the figure's button sets up, as every face
// refuses them before anything runs: the first edit of a row outside the sheet or locked.
std::optional<std::string> EditsRefused(int figure, std::span<const RowEdit> edits);

// Why a script's edits cannot be typed, as the module cgene refuses them in a run and a sweep
// alike: what EditsRefused refuses, a row that the figure does not use, or a value that is no
// finite number written out in full. cgene-batch takes such edits as the window would.
std::optional<std::string> ScriptedEditsRefused(int figure, std::span<const RowEdit> edits);

// Types a name into the output-file box, so that every later run opens its data file, and
// keeps that file's lines in `lines` instead of on disk; an empty name typed later stops it.
void KeepDataFileInMemory(Workbench& workbench, std::string& lines);

}  // namespace cgene
