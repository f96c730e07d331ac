/*
 * Writes captions, texts, marks and locks into the WindowState it is handed and keeps no state of
 * its own. ApplyCommonStart builds the shared starting state through the smaller setters. A
 * figure's own rows go in after it, because it blanks rows 3 to 30 and lifts every lock.
 */
#include "sheet/form_procedures.h"

#include <algorithm>
#include <string>

namespace cgene {

void SetAxisLabel(WindowState& window, std::int16_t n, std::string_view text, std::int16_t show) {
  AxisLabel& label = window.Label(n);
  const bool horizontal = n >= 4 && n <= 6;
  if (horizontal) {
    label.caption = std::string(text);
  } else {
    // One character per line, with no break before the first: "a/b" becomes a, \r, /, \r, b. Empty
    // text leaves an empty caption.
    label.caption.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i > 0) label.caption += '\r';
      label.caption += text[i];
    }
  }
  if (show == 1) label.visible = true;
  if (show == 0) label.visible = false;
}

void SetParameterRow(WindowState& window, std::int16_t row, std::string_view name,
                     std::string_view value, std::string_view min, std::string_view max) {
  ParameterRow& r = window.Row(row);
  r.name = std::string(name);
  r.value = std::string(value);
  r.min = std::string(min);
  r.max = std::string(max);
  // Only ever sets the lock: refilling a locked row with an ordinary minimum leaves it locked
  // until UnlockRows.
  if (r.min == "-") r.locked = true;
}

void UnlockRows(WindowState& window, std::int16_t from, std::int16_t flag) {
  if (flag != -1) return;
  // Rows count from 1 and Row throws outside 1 to 30, so a start of 0 or less is raised to 1.
  for (int r = std::max<int>(from, 1); r <= kRowCount; ++r) window.Row(r).locked = false;
}

void SetParameterRows(WindowState& window, std::span<const RowSetup> rows) {
  for (const RowSetup& r : rows) SetParameterRow(window, r.row, r.name, r.value, r.min, r.max);
}

}  // namespace cgene

namespace cgene {

void ApplyCommonStart(WindowState& window) {
  SetAxisLabel(window, 1, "1", 1);
  SetAxisLabel(window, 2, "   Frequency of C", 1);
  SetAxisLabel(window, 3, "0", 1);
  SetAxisLabel(window, 4, "0", 1);
  SetAxisLabel(window, 5, "G e n e r a t i o n s", 1);
  SetAxisLabel(window, 6, "500", 1);
  SetAxisLabel(window, 7, "  o=Frequency of Ah", 0);
  SetAxisLabel(window, 8, " x=Degree of mimesis", 0);
  SetAxisLabel(window, 9, "0", 0);
  SetAxisLabel(window, 10, "0", 0);
  SetAxisLabel(window, 11, "a/b", 0);
  SetAxisLabel(window, 12, "1", 0);

  // Rows 1 and 2 are skipped because all four of their texts are replaced below.
  for (int r = 3; r <= kRowCount; ++r) {
    ParameterRow& row = window.Row(r);
    row.name.clear();
    row.value.clear();
    row.SetIntegerMark(false);
    row.min.clear();
    row.max.clear();
  }
  SetParameterRow(window, 1, "Number of generations", "500", "2", "99999");
  SetParameterRow(window, 2, "Step", "10", "2", "1000");
  // Must follow the loop, which has just cleared row 3's mark.
  for (int r = 1; r <= 3; ++r) window.Row(r).SetIntegerMark(true);
  for (int n = 9; n <= 12; ++n) window.Label(n).visible = false;
  UnlockRows(window, 1, -1);
}

}  // namespace cgene
