// The tidy table of a short run of any sheet, with a decimal point and with a decimal comma:
// read back by a strict RFC 4180 reader, it holds exactly the fields written, and x and y are
// the data file's line of every point. The input's lines are those of tests/fuzz/fuzz_sheet.h;
// the texts typed into rows 1 and 2 stand as the values of two swept rows too, since a sweep's
// record may give a swept row any text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "run/curve_captions.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_sheet.h"
#include "tests/support/data_lines.h"
#include "workbench/run_points.h"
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

// The fields of one point's row, as the table must give them.
Record ExpectedRow(std::string_view figure, const std::array<std::string, 2>& swept,
                   const cgene::RunPoints& points, const cgene::LoggedPoint& point,
                   std::string_view data_line) {
  const cgene::CurveName& curve = points.log.Curves().Curves()[point.curve];
  const std::size_t space = data_line.find(' ');
  return {std::string(figure),
          std::string(cgene::kDrawnRun),
          swept[0],
          swept[1],
          std::to_string(curve.number),
          point.curve < points.curve_captions.size() ? points.curve_captions[point.curve] : "",
          curve.marker == '\0' ? "" : std::string(1, curve.marker),
          std::string(data_line.substr(0, space)),
          std::string(data_line.substr(space == std::string_view::npos ? space : space + 1))};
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
  const Record header{"figure", "run", names[0], names[1], "curve", "caption", "marker", "x", "y"};
  if (records.empty() || records.front() != header) Finding("the table's header is not its own");
  const std::vector<std::string> data_lines = cgene::testing::DataLines(run.data_file);
  const auto& logged = points.log.Points();
  if (records.size() != logged.size() + 1 || data_lines.size() != logged.size()) {
    Finding("the table does not hold one row per line of the data file",
            std::to_string(records.size() - 1) + " rows, " + std::to_string(data_lines.size()) +
                " lines");
  }
  for (std::size_t i = 0; i < logged.size(); ++i) {
    if (records[i + 1] != ExpectedRow(figure, swept, points, logged[i], data_lines[i])) {
      Finding("a row of the table is not its point's", data_lines[i]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = cgene::fuzz::Lines(cgene::fuzz::Bytes(data, size));
  for (const char decimal_mark : {'.', ','}) CheckTable(lines, decimal_mark);
  return 0;
}
