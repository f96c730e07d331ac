#include "workbench/describe/catalogue.h"

#include "run/one_line_text.h"
#include "workbench/describe/description_inline.h"
#include "workbench/describe/figure_descriptions.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

ListedRow ListedRowOf(const DescribedRow& described) {
  const ParameterRow& setup = described.setup;
  return {described.row,
          setup.name,
          setup.value,
          setup.min,
          setup.max,
          setup.HasIntegerMark(),
          setup.locked,
          described.meaning ? InlinePlainText(described.meaning->meaning) : std::string()};
}

}  // namespace

std::string ListedTitle(int code) {
  WindowState sheet;
  ApplyFigureSetup(sheet, code);
  return OneLine(sheet.title);
}

std::vector<ListedFigure> Catalogue() {
  std::vector<ListedFigure> figures;
  for (const FigureButton& button : FigureTable()) {
    ListedFigure figure{button.code, std::string(button.caption), ListedTitle(button.code), {}};
    for (const DescribedRow& described : DescribedRows(button.code)) {
      figure.rows.push_back(ListedRowOf(described));
    }
    figures.push_back(std::move(figure));
  }
  return figures;
}

}  // namespace cgene
