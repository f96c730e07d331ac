// The tidy table of a short run of any sheet, with a decimal point and with a decimal comma:
// read back by a strict RFC 4180 reader, it holds exactly the fields written, and x and y are
// the data file's line of every point. The table's own reader gives the same fields, the
// numbers of the data file's texts, and of the run's table with a decimal point, the columns
// made from the run's points; any other bytes it reads or refuses in one line. The input's
// lines are those of tests/fuzz/fuzz_sheet.h; the texts typed into rows 1 and 2 stand as the
// values of two swept rows too, since a sweep's record may give a swept row any text.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "run/curve_captions.h"
#include "sheet/number_text.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_sheet.h"
#include "tests/support/data_lines.h"
#include "workbench/run_points.h"
#include "workbench/table/tidy_columns.h"
#include "workbench/table/tidy_table.h"

namespace {

using cgene::fuzz::Finding;
using Record = std::vector<std::string>;

// One quoted field from text[i], the opening quote, on: its text, i past the closing quote.
std::string QuotedField(std::string_view text, std::size_t& i) {
  std::string field;
  for (++i;; ++i) {
    if (i >= text.size()) Finding("a quoted field of the table is not closed");
    if (text[i] != '"') {
      field += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      field += '"';
      ++i;
    } else {
      ++i;
      return field;
    }
  }
}

// The records of a CSV text as RFC 4180 has them: every record ends with CR LF; a field is
// plain (no comma, double quote, CR or LF) or in double quotes, each one inside doubled.
std::vector<Record> StrictCsv(std::string_view text) {
  std::vector<Record> records;
  Record record;
  for (std::size_t i = 0; i < text.size();) {
    std::string field;
    if (text[i] == '"') {
      field = QuotedField(text, i);
    } else {
      const std::size_t end = text.find_first_of(",\"\r\n", i);
      field = text.substr(i, end - i);
      i = end == std::string_view::npos ? text.size() : end;
    }
    record.push_back(std::move(field));
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    if (text.substr(i, 2) != "\r\n") Finding("a field of the table ends without , or CR LF");
    i += 2;
    records.push_back(std::move(record));
    record.clear();
  }
  return records;
}

// The series of each point: the place of its (marker, curve) pair among the pairs the run
// draws, in the order each is first drawn, from 1.
std::vector<std::size_t> SeriesOfPoints(const cgene::RunPoints& points) {
  std::vector<std::pair<char, int>> drawn;
  std::vector<std::size_t> series;
  for (const cgene::LoggedPoint& point : points.log.Points()) {
    const cgene::CurveName& curve = points.log.Curves().Curves()[point.curve];
    const std::pair<char, int> pair{curve.marker, curve.number};
    auto found = std::find(drawn.begin(), drawn.end(), pair);
    if (found == drawn.end()) found = drawn.insert(drawn.end(), pair);
    series.push_back(static_cast<std::size_t>(found - drawn.begin()) + 1);
  }
  return series;
}

// The fields of one point's row, as the table must give them.
Record ExpectedRow(std::string_view figure, const std::array<std::string, 2>& swept,
                   const cgene::RunPoints& points, const cgene::LoggedPoint& point,
                   std::size_t series, std::string_view data_line) {
  const cgene::CurveName& curve = points.log.Curves().Curves()[point.curve];
  const std::size_t space = data_line.find(' ');
  return {std::string(figure),
          std::string(cgene::kDrawnRun),
          swept[0],
          swept[1],
          std::to_string(series),
          std::to_string(curve.number),
          point.curve < points.curve_captions.size() ? points.curve_captions[point.curve] : "",
          curve.marker == '\0' ? "" : std::string(1, curve.marker),
          std::string(data_line.substr(0, space)),
          std::string(data_line.substr(space == std::string_view::npos ? space : space + 1))};
}

// The columns that the table's reader gives of `csv`, which must be a tidy table.
cgene::TidyColumns ColumnsRead(std::string_view csv) {
  auto read = cgene::ReadTidyTable(csv);
  if (const auto* why = std::get_if<std::string>(&read)) Finding("the table is not read", *why);
  return std::get<cgene::TidyColumns>(std::move(read));
}

// A number of a data file's line, as the data file writes it with either decimal mark.
double LineNumber(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  cgene::ReadDouble(text.data(), text.data() + text.size(), value);
  return value;
}

// Numbers alike to the bit, so that a point of the data file's "nan" equals itself.
bool SameNumbers(const std::vector<double>& a, const std::vector<double>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
  });
}

bool SameColumns(const cgene::TidyColumns& a, const cgene::TidyColumns& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const cgene::TidyColumn& x, const cgene::TidyColumn& y) {
                      const auto* xs = std::get_if<std::vector<double>>(&x.values);
                      const auto* ys = std::get_if<std::vector<double>>(&y.values);
                      if (xs && ys) return x.name == y.name && SameNumbers(*xs, *ys);
                      return x == y;
                    });
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The reader gives each field of the records as its column's text, series and curve as their
// numbers, and x
// and y as the numbers of the data file's lines. It may refuse the table only as no UTF-8 text,
// when a text typed into a swept row is other than ASCII.
void CheckColumnsRead(const std::vector<Record>& records, const std::vector<std::string>& lines,
                      std::string_view csv, const std::array<std::string, 2>& swept) {
  auto read = cgene::ReadTidyTable(csv);
  if (const auto* why = std::get_if<std::string>(&read)) {
    if (IsAscii(swept[0]) && IsAscii(swept[1])) Finding("the table is not read", *why);
    if (!why->ends_with(" of the tidy table is not UTF-8 text")) {
      Finding("the table is refused as other than no UTF-8 text", *why);
    }
    return;
  }
  const cgene::TidyColumns& columns = std::get<cgene::TidyColumns>(read);
  const Record& header = records.front();
  if (columns.size() != header.size() + 2) Finding("the table is read into other columns");
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (columns[c].name != header[c]) Finding("a column read is named otherwise", header[c]);
    const auto* texts = std::get_if<cgene::TextColumn>(&columns[c].values);
    if (texts == nullptr) continue;
    for (std::size_t r = 1; r < records.size(); ++r) {
      if (texts->Text(texts->Rows()[r - 1]) != records[r][c]) {
        Finding("a field read is not the field written", records[r][c]);
      }
    }
  }
  std::vector<double> xs, ys;
  for (const std::string& line : lines) {
    const std::size_t space = line.find(' ');
    xs.push_back(LineNumber(line.substr(0, space)));
    ys.push_back(LineNumber(space == std::string::npos ? "" : line.substr(space + 1)));
  }
  const auto numbers = [&columns, &header](std::string_view name) {
    const auto at = std::find(header.begin(), header.end(), name) - header.begin();
    return std::get<std::vector<double>>(columns[static_cast<std::size_t>(at)].values);
  };
  if (!SameNumbers(numbers("x"), xs) || !SameNumbers(numbers("y"), ys)) {
    Finding("the numbers read are not the data file's");
  }
}

// The columns made from a run's points are those read from its table.
void CheckColumnsOfRun(std::string_view figure, const cgene::RunPoints& points) {
  cgene::TidyTable table;
  table.AddRun(figure, cgene::kDrawnRun, {}, points);
  if (!SameColumns(cgene::ColumnsOfDrawnRun(figure, points), ColumnsRead(table.Text()))) {
    Finding("the columns of the run's points are not those of its table");
  }
}

// Any bytes are read as a tidy table or refused in one line.
void CheckAnyTable(std::string_view bytes) {
  const auto read = cgene::ReadTidyTable(bytes);
  if (const auto* why = std::get_if<std::string>(&read)) {
    cgene::fuzz::CheckOneLine("the refusal of a table", *why);
  }
}

void CheckTable(const std::vector<std::string_view>& lines, char decimal_mark) {
  cgene::fuzz::TypedSheet sheet = cgene::fuzz::TypeSheet(lines, decimal_mark);
  cgene::WindowState& window = sheet.window;
  cgene::RunPoints points;
  cgene::fuzz::CappedRun run;
  cgene::fuzz::RunCapped(window, lines, run, decimal_mark, &points.log);
  points.curve_captions = cgene::CurveCaptions(points.log.Curves(), window);

  const std::array<std::string, 2> names{window.Row(1).name, window.Row(2).name};
  const std::array<std::string, 2> swept{
      std::string(cgene::fuzz::TypedText(lines, 1).value_or("")),
      std::string(cgene::fuzz::TypedText(lines, 2).value_or(""))};
  const int code = cgene::ParseFigureCode(window.title_tag);
  const std::string_view figure =
      code < 0 ? lines[cgene::fuzz::kFigureLine] : cgene::FigureCaption(code);
  cgene::TidyTable table(names, decimal_mark);
  table.AddRun(figure, cgene::kDrawnRun, swept, points);
  std::string pieces;
  cgene::TidyTable in_pieces(names, decimal_mark,
                             [&pieces](std::string_view piece) { pieces += piece; });
  in_pieces.AddRun(figure, cgene::kDrawnRun, swept, points);
  in_pieces.Flush();
  if (pieces != table.Text()) Finding("the table handed over in pieces is another table");

  const std::vector<Record> records = StrictCsv(table.Text());
  const Record header{"figure", "run",     names[0], names[1], "series",
                      "curve",  "caption", "marker", "x",      "y"};
  if (records.empty() || records.front() != header) Finding("the table's header is not its own");
  const std::vector<std::string> data_lines = cgene::testing::DataLines(run.data_file);
  const auto& logged = points.log.Points();
  if (records.size() != logged.size() + 1 || data_lines.size() != logged.size()) {
    Finding("the table does not hold one row per line of the data file",
            std::to_string(records.size() - 1) + " rows, " + std::to_string(data_lines.size()) +
                " lines");
  }
  const std::vector<std::size_t> series = SeriesOfPoints(points);
  for (std::size_t i = 0; i < logged.size(); ++i) {
    if (records[i + 1] != ExpectedRow(figure, swept, points, logged[i], series[i], data_lines[i])) {
      Finding("a row of the table is not its point's", data_lines[i]);
    }
  }
  CheckColumnsRead(records, data_lines, table.Text(), swept);
  if (decimal_mark == '.') CheckColumnsOfRun(figure, points);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = cgene::fuzz::Bytes(data, size);
  const auto lines = cgene::fuzz::Lines(bytes);
  for (const char decimal_mark : {'.', ','}) CheckTable(lines, decimal_mark);
  CheckAnyTable(bytes);
  return 0;
}
