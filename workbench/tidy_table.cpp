#include "workbench/tidy_table.h"

#include <array>
#include <charconv>

#include "run/data_file.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A number as the data file writes it, quoted where its decimal mark is a comma.
void AppendNumber(std::string& out, double value, char decimal_mark) {
  std::array<char, kMaxGeneralLength> text{};
  const char* end = WriteGeneral(text.data(), value, decimal_mark);
  AppendCsvField(out, std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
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

TidyTable::TidyTable(std::span<const std::string> swept_rows, char decimal_mark)
    : swept_columns_(swept_rows.size()), decimal_mark_(decimal_mark) {
  text_ = "figure,run,";
  for (const std::string& row : swept_rows) {
    AppendCsvField(text_, row);
    text_ += ',';
  }
  text_ += "curve,caption,marker,x,y";
  text_ += kLineEnd;
}

void TidyTable::AddRun(std::string_view figure, std::string_view run,
                       std::span<const std::string> swept_values, const RunPoints& points) {
  // Every row of a curve starts alike: the start is written once for each curve.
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
    start += std::to_string(curves[c].number);
    start += ',';
    if (c < points.curve_captions.size()) AppendCsvField(start, points.curve_captions[c]);
    start += ',';
    if (curves[c].marker != '\0') AppendCsvField(start, std::string_view(&curves[c].marker, 1));
    start += ',';
    starts.push_back(std::move(start));
  }
  for (const LoggedPoint& point : points.log.Points()) {
    text_ += starts[point.curve];
    AppendNumber(text_, point.a, decimal_mark_);
    text_ += ',';
    AppendNumber(text_, point.b, decimal_mark_);
    text_ += kLineEnd;
  }
}

std::string_view FigureCaption(int figure) {
  return FigureTable()[static_cast<std::size_t>(figure)].caption;
}

std::string TidyTableOf(const Workbench& workbench) {
  TidyTable table({}, workbench.DecimalMark());
  if (const Workbench::KeptRun* kept = workbench.Kept()) {
    table.AddRun(FigureCaption(kept->sheet.figure), kKeptRun, {}, kept->points);
  }
  if (const Workbench::LastRun* last = workbench.LastRunSheet()) {
    table.AddRun(FigureCaption(last->figure), kDrawnRun, {}, workbench.LastPoints());
  }
  return table.Take();
}

}  // namespace cgene
