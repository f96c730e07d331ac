// The catalogue: the 31 figure buttons, each with its place on the window and the figure
// entry of its model unit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "run/figure_entry.h"
#include "sheet/window_state.h"

namespace cgene {

struct FigureButton {
  int code;
  std::string_view caption;
  int left;  // twips
  int top;   // twips
  FigureEntry entry;
  // The model unit whose recurrence the figure runs: figures of one unit run one model with
  // other settings (I 2-1, I 2-2 and I 2-3 are the spread of one gene).
  std::string_view model_unit;
};

const std::array<FigureButton, kFigureCount>& FigureTable();

// What a figure button does to the sheet before its run: the common start, the figure's own
// setup, its title and its code in the title's tag.
void ApplyFigureSetup(WindowState& window, int code);

// Leaving value box `row` of the figure that the title's tag names: the tidying of
// workbench/normalisation.h with that figure's coupling of rows.
void NormaliseValueBox(WindowState& window, int row, char decimal_mark = '.');

// The figure code of a button caption, with or without its "Fig. ", or of a code's digits.
std::optional<int> FindFigure(std::string_view name);
// What every face says of a name that FindFigure does not know.
std::string UnknownFigure(std::string_view name);

// Why value box `row` of a sheet that a figure's button has set up cannot be typed into: a row
// outside the sheet, or one that the figure locks; none when it can. Every face refuses such
// an edit before anything runs.
std::optional<std::string> RowEditRefused(const WindowState& sheet, int row);
// What every face says of a row number, as written, that is not one of the sheet's 1 to 30.
std::string RowOutsideSheet(std::string_view row);

}  // namespace cgene
