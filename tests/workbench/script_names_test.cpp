#include "workbench/script_names.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "workbench/figure_table.h"

namespace cgene {
namespace {

TEST(FigureOfScriptName, ForgivesCaseAndBlanksAndSuggestsWhatANameStarts) {
  struct Case {
    const char* name;
    std::variant<int, std::string> found;
  };
  const std::vector<Case> cases = {
      {"I 2-1", *FindFigure("I 2-1")},
      {"  fig.  ii   5-1 a ", *FindFigure("II 5-1 A")},
      {"0", 0},
      {"II 5-1",
       "unknown figure \"II 5-1\": it may be Fig. II 5-1 A, Fig. II 5-1 B or Fig. II 5-1 C"},
      {"I 9-9", "unknown figure \"I 9-9\""},
      {"", "unknown figure \"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(FigureOfScriptName(c.name), c.found) << c.name;
}

TEST(RowOfScriptName, FindsASheetNameOrListsTheFiguresRows) {
  const int i21 = *FindFigure("I 2-1");
  EXPECT_EQ(RowOfScriptName(i21, "S for curve 1"), (std::variant<int, std::string>{5}));
  EXPECT_EQ(RowOfScriptName(i21, " s  FOR curve 1"), (std::variant<int, std::string>{5}));
  const auto typo = RowOfScriptName(i21, "S for curv 1");
  ASSERT_TRUE(std::holds_alternative<std::string>(typo));
  EXPECT_EQ(
      std::get<std::string>(typo).substr(0, 84),
      "Fig. I 2-1 has no row named \"S for curv 1\"; its rows are 1 \"Number of generations\", ");
  EXPECT_TRUE(std::get<std::string>(typo).ends_with(", 10 \"U\" or 11 \"V\""));
}

}  // namespace
}  // namespace cgene
