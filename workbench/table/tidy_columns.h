// The tidy table as columns, as a data frame holds it: read from the table's CSV, or made from
// a run's points without going through text. Every field is a text, but for these: series and
// curve are whole numbers, and so is run in a sweep's table, where each run is numbered from 1
// (a single run's table names its run "drawn" or "kept"), and so are its swept rows' values;
// x and y are numbers, their texts as the data file writes them kept beside them as x_text and
// y_text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "workbench/run_points.h"

namespace cgene {

// A column of texts: the texts it holds, a text that rows repeat held once, and for every row
// the number of its text.
class TextColumn {
 public:
  // Adds a text that rows may then name by the number returned.
  std::size_t AddText(std::string_view text);
  // Room for `rows` rows in all, made at once rather than as they are added.
  void ReserveRows(std::size_t rows) { rows_.reserve(rows); }
  // Room for as many texts, of at most `longest` characters each: room that no text reaches
  // is never given memory by the system.
  void ReserveTexts(std::size_t texts, std::size_t longest) {
    ends_.reserve(texts);
    characters_.reserve(texts * longest);
  }
  // Adds a row of the text numbered `text`.
  void AddRowOf(std::size_t text) { rows_.push_back(text); }
  // Adds a row holding `text`, the text of the row above when they are the same.
  void AddRow(std::string_view text);
  // Adds a row of the text of the row above when that is `text`; false, adding nothing, when
  // it is another or there is no row above.
  bool AddRepeat(std::string_view text);

  std::size_t TextCount() const { return ends_.size(); }
  std::string_view Text(std::size_t text) const;
  // The number of each row's text, in the order of the rows.
  const std::vector<std::size_t>& Rows() const { return rows_; }
  std::vector<std::size_t> TakeRows() { return std::move(rows_); }

  bool operator==(const TextColumn& other) const;

 private:
  std::string characters_;         // the texts one after another
  std::vector<std::size_t> ends_;  // where each text ends in characters_
  std::vector<std::size_t> rows_;
};

using ColumnValues = std::variant<std::vector<double>, std::vector<std::int64_t>, TextColumn>;

struct TidyColumn {
  std::string name;
  ColumnValues values;

  bool operator==(const TidyColumn&) const = default;
};

// The columns in the header's order, then x_text and y_text (and the texts of a sweep's swept
// rows when they are asked for).
using TidyColumns = std::vector<TidyColumn>;

// Whether the texts of a sweep's swept rows are kept beside their numbers.
enum class SweptTexts { kDropped, kKept };

// The columns of the tidy table `csv`: RFC 4180 CSV in UTF-8, rows ending in CR LF or LF, a
// byte-order mark before it allowed, one header row naming at least run, curve, x and y; a
// table saved before each series was named has no series column, and reads without one. The
// numbers are read as the data file writes them, with a decimal point or, as a table saved with
// a decimal comma has it, a comma. The columns of a sweep's swept rows, between run and
// series, are numbers when every field of theirs is one (a replicate's seed column whole
// numbers); with SweptTexts::kKept their texts
// follow y_text, each named by its row and "_text". A text that is no tidy table gives why, in
// one line.
std::variant<TidyColumns, std::string> ReadTidyTable(std::string_view csv,
                                                     SweptTexts swept_texts = SweptTexts::kDropped);

// The columns of the tidy table of one run of `figure` (its button caption) that the workbench
// drew, with a decimal point: what ReadTidyTable gives of that table, made from the points.
TidyColumns ColumnsOfDrawnRun(std::string_view figure, const RunPoints& points);

}  // namespace cgene
