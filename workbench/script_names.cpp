#include "workbench/script_names.h"

#include <cctype>
#include <vector>

#include "run/one_line_text.h"
#include "sheet/window_state.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

constexpr std::string_view kCaptionPrefix = "fig. ";

// The name in lower case, its runs of blanks one space, none at its ends.
std::string Folded(std::string_view name) {
  std::string folded;
  bool blank = false;
  for (const char c : name) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = !folded.empty();
      continue;
    }
    if (blank) folded += ' ';
    blank = false;
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

// A caption without its "Fig. ", as a script most often names it.
std::string_view Bare(std::string_view folded) {
  return folded.starts_with(kCaptionPrefix) ? folded.substr(kCaptionPrefix.size()) : folded;
}

// "A", "A or B", "A, B or C".
std::string OneOf(const std::vector<std::string>& names) {
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) listed += i + 1 == names.size() ? " or " : ", ";
    listed += names[i];
  }
  return listed;
}

}  // namespace

std::variant<int, std::string> FigureOfScriptName(std::string_view name) {
  if (const auto code = FindFigure(name)) return *code;
  const std::string folded = Folded(name);
  const std::string_view wanted = Bare(folded);
  std::vector<std::string> suggested;
  for (const FigureButton& button : FigureTable()) {
    const std::string caption = Folded(button.caption);
    if (Bare(caption) == wanted) return button.code;
    if (!wanted.empty() && Bare(caption).starts_with(wanted)) {
      suggested.emplace_back(button.caption);
    }
  }
  if (suggested.empty()) return UnknownFigure(name);
  return UnknownFigure(name) + ": it may be " + OneOf(suggested);
}

std::variant<int, std::string> RowOfScriptName(int figure, std::string_view name) {
  WindowState sheet;
  ApplyFigureSetup(sheet, figure);
  const std::string wanted = Folded(name);
  std::vector<std::string> rows;
  for (int row = 1; row <= kRowCount; ++row) {
    const std::string& row_name = sheet.Row(row).name;
    if (row_name.empty()) continue;
    if (Folded(row_name) == wanted) return row;
    rows.push_back(std::to_string(row) + " \"" + row_name + "\"");
  }
  const std::string caption(FigureTable()[static_cast<std::size_t>(figure)].caption);
  return caption + " has no row named \"" + OneLine(name) + "\"; its rows are " + OneOf(rows);
}

}  // namespace cgene
