#include "workbench/describe/row_tips.h"

#include "run/run_context.h"
#include "run/xml_text.h"
#include "workbench/describe/figure_descriptions.h"

namespace cgene {
namespace {

const RowMeaning* MeaningOfRow(const WindowState& window, int row) {
  const int code = ParseFigureCode(window.title_tag);
  const std::string& name = window.Row(row).name;
  if (code < 0 || name.empty()) return nullptr;
  return DescriptionOfFigure(code).description.MeaningOf(name);
}

// The kind of the row as its boxes stand now: set from another row, fixed, or its limits and
// what leaving its box makes of a value outside them.
std::string Limits(const WindowState& window, int row) {
  const ParameterRow& shown = window.Row(row);
  const int source = SourceOfRow(ParseFigureCode(window.title_tag), row);
  if (source != 0) return SetFromText(source, window.Row(source).name);
  if (shown.locked) return "Fixed by the figure.";
  std::string limits = RowLimitsText(shown);
  limits[0] = static_cast<char>(limits[0] - 'a' + 'A');
  const std::string once_left = ValueOnceLeft(window, row);
  if (!once_left.empty()) limits += "; leaving the box makes it " + once_left;
  return limits + ".";
}

}  // namespace

std::string RowTipHtml(const WindowState& window, int row) {
  const RowMeaning* meaning = MeaningOfRow(window, row);
  if (meaning == nullptr) return {};
  const ParameterRow& shown = window.Row(row);
  return "<p><b>" + XmlEscaped(shown.name) + "</b>: " + InlineHtml(meaning->meaning) + "</p><p>" +
         XmlEscaped(Limits(window, row)) + "</p>";
}

std::string RowTipText(const WindowState& window, int row) {
  const RowMeaning* meaning = MeaningOfRow(window, row);
  if (meaning == nullptr) return {};
  const ParameterRow& shown = window.Row(row);
  return shown.name + ": " + InlinePlainText(meaning->meaning) + "\n" + Limits(window, row);
}

}  // namespace cgene
