// The tidy table of runs: CSV (RFC 4180, UTF-8, CR LF, one header row) with a row for every
// plotted point, in drawing order, naming its figure, its run, the values of the swept rows,
// its series (the place of its marker and curve among the pairs its run draws, in the order
// each is first drawn, from 1), its curve as the point readout numbers it among the curves of
// its marker, the caption that names that curve, its marker, and x and y exactly as the data
// file writes them. One writer serves every face, so that
// cgene-batch, the window and the page give the same bytes.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbench/workbench.h"

namespace cgene {

// What the run column says of a run that is not one of a sweep.
inline constexpr std::string_view kDrawnRun = "drawn";
inline constexpr std::string_view kKeptRun = "kept";
// The swept column that holds a replicate's seed, after the swept rows' own: a whole number.
inline constexpr std::string_view kSeedColumn = "seed";

// Takes a table a piece of some tens of kilobytes at a time, as it is made, so that it need not
// be held whole: the table of a heavy run or of a large sweep is hundreds of megabytes.
using TableWriter = std::function<void(std::string_view piece)>;

class TidyTable {
 public:
  // The header row: figure, run, a column for each swept row by its name, then series, curve,
  // caption, marker, x, y. The numbers are written with decimal_mark, as the data file writes them.
  // With a writer, the table goes to it in pieces as its rows are added, and Flush() hands it
  // the rest.
  explicit TidyTable(std::span<const std::string> swept_rows = {}, char decimal_mark = '.',
                     TableWriter write = {});

  // The rows of one run: its figure's button caption, what the run column says of it, the
  // value each swept row had in it, and its points.
  void AddRun(std::string_view figure, std::string_view run,
              std::span<const std::string> swept_values, const RunPoints& points);

  // The table, or with a writer what it has not been handed yet.
  const std::string& Text() const { return text_; }
  std::string Take() { return std::move(text_); }
  void Flush();

 private:
  void MakeRoom(std::size_t rows, std::size_t longest_start);

  std::size_t swept_columns_;
  char decimal_mark_;
  TableWriter write_;
  std::string text_;
};

// The button caption of a figure code of the catalogue.
std::string_view FigureCaption(int figure);

// The table of the workbench's runs: the kept run first when there is one, then the run drawn;
// only the header before any run. The workbench must log its points.
std::string TidyTableOf(const Workbench& workbench);
// The same table handed to `write` in pieces as it is made.
void WriteTidyTableOf(const Workbench& workbench, TableWriter write);

// A field as RFC 4180 writes it: as it stands, or between double quotes, each one doubled,
// when it holds a comma, a double quote, a CR or an LF.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace cgene
