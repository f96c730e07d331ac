#include "workbench/table/tidy_table.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "run/data_file.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The most that a row adds after the start its curve's rows share: two numbers, each maybe
// quoted with its one decimal mark doubled, the comma between them and the line end.
constexpr std::size_t kMostRowEnd = 2 * (kMaxGeneralLength + 3) + 1 + kLineEnd.size();
// A table with a writer is handed over in pieces of this size, as the data file is written.
constexpr std::size_t kPieceSize = 64 * 1024;

bool NeedsQuotes(char c) {
  return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// A number as the data file writes it, quoted as a field where its decimal mark has to be,
// as a decimal comma has: its other characters (digits, signs, the exponent's "e") never are.
char* WriteNumber(char* out, double value, char decimal_mark) {
  if (!NeedsQuotes(decimal_mark)) return WriteGeneral(out, value, decimal_mark);
  std::array<char, kMaxGeneralLength> text{};
  char* const end = WriteGeneral(text.data(), value, decimal_mark);
  if (std::find(text.data(), end, decimal_mark) == end) return std::copy(text.data(), end, out);
  *out++ = '"';
  for (const char* c = text.data(); c != end; ++c) {
    if (*c == '"') *out++ = '"';
    *out++ = *c;
  }
  *out++ = '"';
  return out;
}

// What follows a row's start: "x,y" and the line end.
char* WriteRowEnd(char* out, const LoggedPoint& point, char decimal_mark) {
  out = WriteNumber(out, point.a, decimal_mark);
  *out++ = ',';
  out = WriteNumber(out, point.b, decimal_mark);
  return std::copy(kLineEnd.begin(), kLineEnd.end(), out);
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  if (std::none_of(field.begin(), field.end(), NeedsQuotes)) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

TidyTable::TidyTable(std::span<const std::string> swept_rows, char decimal_mark, TableWriter write)
    : swept_columns_(swept_rows.size()), decimal_mark_(decimal_mark), write_(std::move(write)) {
  text_ = "figure,run,";
  for (const std::string& row : swept_rows) {
    AppendCsvField(text_, row);
    text_ += ',';
  }
  text_ += "series,curve,caption,marker,x,y";
  text_ += kLineEnd;
}

void TidyTable::AddRun(std::string_view figure, std::string_view run,
                       std::span<const std::string> swept_values, const RunPoints& points) {
  // Every row of a curve starts alike: the start is written once for each curve. A curve of
  // the log is one (marker, curve) pair, the log's curves in the order the run first draws each
  // pair: its series is its place in that order, known before any of its rows is written.
  std::vector<std::string> starts;
  const auto& curves = points.log.Curves().Curves();
  starts.reserve(curves.size());
  for (std::size_t c = 0; c < curves.size(); ++c) {
    std::string start;
    AppendCsvField(start, figure);
    start += ',';
    AppendCsvField(start, run);
    start += ',';
    for (std::size_t k = 0; k < swept_columns_; ++k) {
      if (k < swept_values.size()) AppendCsvField(start, swept_values[k]);
      start += ',';
    }
    start += std::to_string(c + 1);
    start += ',';
    start += std::to_string(curves[c].number);
    start += ',';
    if (c < points.curve_captions.size()) AppendCsvField(start, points.curve_captions[c]);
    start += ',';
    if (curves[c].marker != '\0') AppendCsvField(start, std::string_view(&curves[c].marker, 1));
    start += ',';
    starts.push_back(std::move(start));
  }
  std::size_t longest_start = 0;
  for (const std::string& start : starts) longest_start = std::max(longest_start, start.size());
  MakeRoom(points.log.Points().size(), longest_start);
  const bool in_pieces = static_cast<bool>(write_);
  std::array<char, kMostRowEnd> row_end{};
  for (const LoggedPoint& point : points.log.Points()) {
    text_ += starts[point.curve];
    const char* const end = WriteRowEnd(row_end.data(), point, decimal_mark_);
    text_.append(row_end.data(), static_cast<std::size_t>(end - row_end.data()));
    if (in_pieces && text_.size() >= kPieceSize) Flush();
  }
}

// Room for the rows to come at once: a table held whole is hundreds of megabytes for a heavy
// run, which growing by doubling would copy over and over; a table in pieces needs a piece's
// room, which it keeps. The room for run after run still doubles.
void TidyTable::MakeRoom(std::size_t rows, std::size_t longest_start) {
  const std::size_t row = longest_start + kMostRowEnd;
  const std::size_t needed = write_ ? kPieceSize + row : text_.size() + rows * row;
  if (needed > text_.capacity()) text_.reserve(std::max(needed, 2 * text_.capacity()));
}

void TidyTable::Flush() {
  if (!write_ || text_.empty()) return;
  write_(text_);
  text_.clear();
}

std::string_view FigureCaption(int figure) {
  return FigureTable()[static_cast<std::size_t>(figure)].caption;
}

namespace {

// The table holds the kept run only where the plot draws it, beneath a run of its group.
void AddRunsOf(const Workbench& workbench, TidyTable& table) {
  if (const Workbench::KeptRun* kept = workbench.KeptBeneath()) {
    table.AddRun(FigureCaption(kept->sheet.figure), kKeptRun, {}, kept->points);
  }
  if (const Workbench::LastRun* last = workbench.LastRunSheet()) {
    table.AddRun(FigureCaption(last->figure), kDrawnRun, {}, workbench.LastPoints());
  }
}

}  // namespace

std::string TidyTableOf(const Workbench& workbench) {
  TidyTable table({}, workbench.DecimalMark());
  AddRunsOf(workbench, table);
  return table.Take();
}

void WriteTidyTableOf(const Workbench& workbench, TableWriter write) {
  TidyTable table({}, workbench.DecimalMark(), std::move(write));
  AddRunsOf(workbench, table);
  table.Flush();
}

}  // namespace cgene
