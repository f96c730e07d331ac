#include "workbench/describe/figure_descriptions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "workbench/describe/figure_sources.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

// "set from row 5, "ML", whenever its box is left"
std::string SetFrom(int source, std::string_view source_name) {
  return "set from row " + std::to_string(source) + ", \"" + std::string(source_name) +
         "\", whenever its box is left";
}

const FigureSource* SourceNamed(std::span<const FigureSource> sources, std::string_view name) {
  const auto found =
      std::find_if(sources.begin(), sources.end(),
                   [name](const FigureSource& source) { return source.name == name; });
  return found == sources.end() ? nullptr : &*found;
}

// The assumptions and further reading of the chapter of the figure with that caption, or the
// error that keeps the description from being shown.
ParsedChapter ParseChapterOf(std::string_view caption) {
  const std::string name = ChapterName(caption);
  const FigureSource* source = SourceNamed(ChapterSources(), name);
  if (source == nullptr) {
    return {.chapter = {}, .error = "no chapter description chapters/" + name + ".md"};
  }
  ParsedChapter parsed = ParseChapterDescription(source->text);
  if (!parsed.error.empty()) parsed.error = "chapters/" + name + ".md " + parsed.error;
  return parsed;
}

// The figure's own source, with its chapter's.
ParsedDescription ParseSource(int code) {
  const std::string_view caption = FigureTable().at(static_cast<std::size_t>(code)).caption;
  const std::string name = DescriptionName(caption);
  const FigureSource* source = SourceNamed(FigureSources(), name);
  if (source == nullptr) return {.description = {}, .error = "no description " + name + ".md"};
  ParsedDescription parsed = ParseFigureDescription(source->text);
  if (!parsed.error.empty()) return parsed;
  ParsedChapter chapter = ParseChapterOf(caption);
  if (!chapter.error.empty()) return {.description = {}, .error = std::move(chapter.error)};
  parsed.description.chapter = std::move(chapter.chapter);
  return parsed;
}

}  // namespace

std::string DescriptionName(std::string_view caption) {
  if (caption.starts_with("Fig. ")) caption.remove_prefix(5);
  std::string name(caption);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

std::string ChapterName(std::string_view caption) {
  if (caption.starts_with("Fig. ")) caption.remove_prefix(5);
  return std::string(caption.substr(0, caption.find(' ')));
}

const ParsedDescription& DescriptionOfFigure(int code) {
  // Parsed once, on first use; the initialisation of a local static is safe across threads.
  static const std::array<ParsedDescription, kFigureCount> descriptions = [] {
    std::array<ParsedDescription, kFigureCount> all;
    for (int figure = 0; figure < kFigureCount; ++figure) {
      all[static_cast<std::size_t>(figure)] = ParseSource(figure);
    }
    return all;
  }();
  return descriptions.at(static_cast<std::size_t>(code));
}

std::vector<DescribedRow> DescribedRows(int code) {
  WindowState window;
  ApplyFigureSetup(window, code);
  const FigureDescription& description = DescriptionOfFigure(code).description;
  std::vector<DescribedRow> rows;
  for (int r = 1; r <= kRowCount; ++r) {
    const ParameterRow& row = window.Row(r);
    if (row.name.empty()) continue;
    const int source = SourceOfRow(code, r);
    rows.push_back({.row = r,
                    .setup = row,
                    .meaning = description.MeaningOf(row.name),
                    .source = source,
                    .source_name = source == 0 ? std::string() : window.Row(source).name,
                    .value_once_left = ValueOnceLeft(window, r)});
  }
  return rows;
}

bool SharesMeaningWithPrevious(const std::vector<DescribedRow>& rows, std::size_t i) {
  return i > 0 && rows[i].meaning != nullptr && rows[i].meaning == rows[i - 1].meaning;
}

std::string FigureHeading(int code) {
  return "Fig. " + std::string(FigureTable().at(static_cast<std::size_t>(code)).entry.title);
}

std::string RowLimitsText(const ParameterRow& row) {
  if (row.locked) return "fixed";
  const std::string kind = row.HasIntegerMark() ? "a whole number " : "";
  if (!row.min.empty() && !row.max.empty()) return kind + "from " + row.min + " to " + row.max;
  if (!row.min.empty()) return kind + "at least " + row.min;
  if (!row.max.empty()) return kind + "at most " + row.max;
  return row.HasIntegerMark() ? "a whole number" : "no limits";
}

std::string RowKindText(const DescribedRow& row) {
  if (row.source != 0) return SetFrom(row.source, row.source_name);
  std::string kind = RowLimitsText(row.setup);
  if (!row.value_once_left.empty()) {
    kind += "; leaving its box, edited or not, makes it " + row.value_once_left;
  }
  return kind;
}

int SourceOfRow(int code, int row) {
  const FigureEntry& entry = FigureTable().at(static_cast<std::size_t>(code)).entry;
  for (const DerivedRow& derived : entry.derived_rows) {
    if (derived.row == row) return derived.source;
  }
  return 0;
}

std::string SetFromText(int source, std::string_view source_name) {
  std::string text = SetFrom(source, source_name) + ".";
  text[0] = 'S';
  return text;
}

std::string ValueOnceLeft(const WindowState& window, int row) {
  if (window.Row(row).locked) return {};
  WindowState left = window;
  NormaliseValueBox(left, row);
  const std::string& value = left.Row(row).value;
  return value == window.Row(row).value ? std::string() : value;
}

}  // namespace cgene
