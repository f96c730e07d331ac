// Each figure of the catalogue with its description, and the rows that its setup names joined
// with their meanings, defaults and limits: what "About this figure", the row tips,
// cgene-batch --describe and the documentation show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/window_state.h"
#include "workbench/describe/figure_description.h"

namespace cgene {

// The name of a figure's description source: its caption without "Fig. ", blanks as "_".
std::string DescriptionName(std::string_view caption);

// The name of a figure's chapter description source: the chapter's numeral, "II" for
// "Fig. II 5-1 A".
std::string ChapterName(std::string_view caption);

// The parsed description of figure code 0..30, with its chapter's; its error is set when the source
// is missing or malformed (a test keeps that from ever being built).
const ParsedDescription& DescriptionOfFigure(int code);

struct DescribedRow {
  int row = 0;
  ParameterRow setup;                   // as the figure button leaves it
  const RowMeaning* meaning = nullptr;  // nullptr when the description misses the row
  // The row that rewrites this one whenever its box is left, with its name; 0 for none.
  int source = 0;
  std::string source_name;
  // What the box holds once left, edited or not: the default, or, for a default outside the
  // row's limits, the limit it is cut to.
  std::string value_once_left;
};

// The rows that figure code's setup names, in row order.
std::vector<DescribedRow> DescribedRows(int code);

// Whether rows[i] shares its bullet with the row before it ("S for curve 1", "S for curve 2"):
// the faces say such a meaning once for the run of rows.
bool SharesMeaningWithPrevious(const std::vector<DescribedRow>& rows, std::size_t i);

// "Fig. " and the figure's title, as the title label shows it.
std::string FigureHeading(int code);

// A row's limits in words: "from 0.001 to 0.999", "a whole number from 2 to 99999", "fixed".
std::string RowLimitsText(const ParameterRow& row);

// The row's kind in words, said once for every face: its limits, "fixed", or the row it is set
// from ("set from row 5, "ML", whenever its box is left"); of a default outside the limits,
// also what leaving the box makes of it.
std::string RowKindText(const DescribedRow& row);

// The row that figure `code` rewrites `row` from, 0 when the row follows no other.
int SourceOfRow(int code, int row);
// "Set from row 5, "ML", whenever its box is left.", for the rows that follow another.
std::string SetFromText(int source, std::string_view source_name);
// What leaving box `row` makes of its value, when that differs from the value it holds: a value
// outside the box's limits; empty otherwise.
std::string ValueOnceLeft(const WindowState& window, int row);

}  // namespace cgene
