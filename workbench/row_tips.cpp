#include "workbench/row_tips.h"

#include <charconv>
#include <optional>

#include "workbench/figure_descriptions.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

std::optional<int> CurrentFigure(const WindowState& window) {
  int code = -1;
  const std::string& tag = window.title_tag;
  const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), code);
  if (error != std::errc{} || end != tag.data() + tag.size() || code < 0 || code >= kFigureCount) {
    return std::nullopt;
  }
  return code;
}

const RowMeaning* MeaningOfRow(const WindowState& window, int row) {
  const std::optional<int> code = CurrentFigure(window);
  const std::string& name = window.Row(row).name;
  if (!code || name.empty()) return nullptr;
  return DescriptionOfFigure(*code).description.MeaningOf(name);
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
  return "<p>" + InlineHtml(meaning->meaning) + "</p><p>" + EscapeHtml(Limits(window.Row(row))) +
         "</p>";
}

std::string RowTipText(const WindowState& window, int row) {
  const RowMeaning* meaning = MeaningOfRow(window, row);
  if (meaning == nullptr) return {};
  return InlinePlainText(meaning->meaning) + "\n" + Limits(window.Row(row));
}

}  // namespace cgene
