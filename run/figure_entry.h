// What a model unit contributes to the figure table for one figure. A model knows its figures
// only through the entries it hands over: the figure table alone gives each its code.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "run/run_context.h"
#include "sheet/form_procedures.h"
#include "sheet/window_state.h"

namespace cgene {

// The figures of the catalogue: the title's tag holds a code from 0 to kFigureCount - 1, the
// figure's index in the figure table, which checks this count.
inline constexpr int kFigureCount = 31;

using FigureSetup = void (*)(WindowState&);
using ModelRoutine = void (*)(RunContext&);
// Rewrites the rows that a figure derives from the value of `row`, once that value box has
// been left and tidied; the numbers it writes in the general number format have decimal_mark.
using RowCoupling = void (*)(WindowState& window, int row, char decimal_mark);

// A locked row whose value the figure's row coupling rewrites from the value of `source`
// whenever the box of `source` has been left and tidied.
struct DerivedRow {
  std::int16_t row;
  std::int16_t source;
};

struct FigureEntry {
  std::string_view title;       // shown after "Fig. " in FigTitle
  FigureSetup setup = nullptr;  // the changes after the common starting state
  ModelRoutine model = nullptr;
  RowCoupling couple_rows = nullptr;  // most figures derive no row from another
  // The rows that couple_rows rewrites, each with the row it follows; the descriptions and
  // tooltips say so of them rather than calling them fixed.
  std::span<const DerivedRow> derived_rows{};
};

// Whether a button's caption, without its "Fig. ", names this entry's figure: the title begins
// with it and " - ".
constexpr bool NamesFigure(std::string_view caption, const FigureEntry& entry) {
  return entry.title.starts_with(caption) && entry.title.substr(caption.size()).starts_with(" - ");
}

// What a figure button does to the sheet before its run, all but the code in the title's tag:
// the common start, the figure's own setup and its title.
inline void ApplyFigureEntry(WindowState& window, const FigureEntry& entry) {
  ApplyCommonStart(window);
  if (entry.setup != nullptr) entry.setup(window);
  window.title = "Fig. " + std::string(entry.title);
}

}  // namespace cgene
