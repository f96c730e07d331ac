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

std::string Limits(const ParameterRow& row) {
  if (row.locked) return "Fixed by the figure.";
  std::string limits = RowLimitsText(row);
  limits[0] = static_cast<char>(limits[0] - 'a' + 'A');
  return limits + ".";
}

}  // namespace

std::string RowTipHtml(const WindowState& window, int row) {
  const RowMeaning* meaning = MeaningOfRow(window, row);
  if (meaning == nullptr) return {};
  const ParameterRow& shown = window.Row(row);
  return "<p><b>" + XmlEscaped(shown.name) + "</b>: " + InlineHtml(meaning->meaning) + "</p><p>" +
         XmlEscaped(Limits(shown)) + "</p>";
}

std::string RowTipText(const WindowState& window, int row) {
  const RowMeaning* meaning = MeaningOfRow(window, row);
  if (meaning == nullptr) return {};
  const ParameterRow& shown = window.Row(row);
  return shown.name + ": " + InlinePlainText(meaning->meaning) + "\n" + Limits(shown);
}

}  // namespace cgene
