#include "workbench/normalisation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sheet/form_procedures.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

struct Case {
  const char* typed;
  const char* min;
  const char* max;
  bool integer;
  const char* expected;
};

TEST(NormaliseValueBoxTest, TidiesTheTextAndKeepsItWithinTheLimits) {
  const Case cases[] = {
      {"  0,5 ", "0", "1", false, "0.5"},
      {",25", "0", "1", false, "0.25"},
      {"1,2,3", "0", "5", false, "1.2,3"},
      {"", "0.001", "0.999", false, "0.001"},
      {"   ", "0.001", "0.999", false, "0.001"},
      {"2.5", "1", "5", true, "3"},
      {"-2.5", "-5", "5", true, "-2"},
      {"7", "1", "5", true, "5"},
      {"0.4", "1", "5", true, "1"},
      {"0.012", "0", "0.001", false, "0.001"},
      {"abc", "0", "1", false, "abc"},  // not a number: counts as 0, within the limits
      {"abc", "1", "5", false, "1"},
      {"3", "", "", false, ""},  // an unused row: empty limits count as 0
      {"-3", "", "", false, ""},
      {"0", "", "", false, "0"},
      {"5", "9", "1", false, "1"},  // a minimum above the maximum: the maximum wins
      {"1e400", "0", "10", false, "10"},
      {"\t.5\t", "0", "1", false, "0.5"},
  };
  for (const Case& c : cases) {
    WindowState window;
    SetParameterRow(window, 4, "p", c.typed, c.min, c.max);
    if (c.integer) window.Row(4).SetIntegerMark(true);
    NormaliseValueBox(window, 4);
    EXPECT_EQ(window.Row(4).value, c.expected)
        << "typed \"" << c.typed << "\" within \"" << c.min << "\" to \"" << c.max << "\""
        << (c.integer ? ", a whole number" : "");
  }
}

TEST(NormaliseValueBoxTest, LeavesALockedBoxAlone) {
  WindowState window;
  SetParameterRow(window, 10, "U", " 7 ", "-", "-");
  NormaliseValueBox(window, 10);
  EXPECT_EQ(window.Row(10).value, " 7 ");
}

// The calls of a figure's coupling of rows, with the text of the box left at each call.
std::vector<std::pair<int, std::string>> coupled;

void NoteCoupling(WindowState& window, int row, char /*decimal_mark*/) {
  coupled.emplace_back(row, window.Row(row).value);
}

constexpr FigureEntry kCouplingFigure{.title = "test", .couple_rows = &NoteCoupling};

TEST(NormaliseValueBoxTest, TheFigureCouplesItsRowsToTheTidiedValue) {
  struct Leaving {
    const char* typed;
    bool locked;
    std::vector<std::pair<int, std::string>> calls;
  };
  const Leaving cases[] = {
      {" ,5 ", false, {{4, "0.5"}}},
      {"7", false, {{4, "1"}}},  // after the limits
      {"  ", false, {}},         // an emptied box takes its minimum and stops there
      {"0.5", true, {}},
  };
  for (const Leaving& c : cases) {
    WindowState window;
    SetParameterRow(window, 4, "p", c.typed, c.locked ? "-" : "0", c.locked ? "-" : "1");
    coupled.clear();
    NormaliseValueBox(window, 4, &kCouplingFigure);
    EXPECT_EQ(coupled, c.calls) << "typed \"" << c.typed << "\"";
  }
  WindowState window;
  SetParameterRow(window, 4, "p", "2", "0", "1");
  NormaliseValueBox(window, 4, nullptr);  // before any figure
  EXPECT_EQ(window.Row(4).value, "1");
}

// The figure shown is the one the title's tag names: only figure II 5-2 rewrites its run
// length from its mean life.
TEST(NormaliseValueBoxTest, TheTitlesTagChoosesTheFiguresCoupling) {
  WindowState methuselah;
  ApplyFigureSetup(methuselah, FindFigure("II 5-2").value());
  methuselah.Row(5).value = "";
  NormaliseValueBox(methuselah, 5);
  EXPECT_EQ(methuselah.Row(5).value, "1");
  EXPECT_EQ(methuselah.Row(1).value, "60");  // an emptied box is not coupled
  NormaliseValueBox(methuselah, 5);          // leaving the box once more couples
  EXPECT_EQ(methuselah.Row(1).value, "3");

  for (const char* tag : {"", "150", "II 5-2"}) {
    WindowState window = methuselah;
    window.title_tag = tag;
    window.Row(5).value = "30";
    NormaliseValueBox(window, 5);
    EXPECT_EQ(window.Row(5).value, "30") << "tag " << tag;
    EXPECT_EQ(window.Row(1).value, "3") << "tag " << tag;
  }
  WindowState other;
  ApplyFigureSetup(other, FindFigure("I 2-1").value());
  other.Row(5).value = "0.5";
  NormaliseValueBox(other, 5);
  EXPECT_EQ(other.Row(1).value, "500");
}

// The rows that the figure table says follow a row are exactly the ones that leaving that
// row's box rewrites, in every figure: the descriptions say "set from" of those and of no
// other.
TEST(NormaliseValueBoxTest, LeavingABoxRewritesTheRowsTheFigureTableSaysFollowIt) {
  for (const FigureButton& button : FigureTable()) {
    WindowState figure;
    ApplyFigureSetup(figure, button.code);
    for (int row = 1; row <= kRowCount; ++row) {
      if (figure.Row(row).name.empty() || figure.Row(row).locked) continue;
      std::set<int> following;
      for (const DerivedRow& derived : button.entry.derived_rows) {
        if (derived.source == row) following.insert(derived.row);
      }
      WindowState left = figure;
      // Its largest value, which the defaults never take in a row that others follow.
      left.Row(row).value = left.Row(row).max;
      NormaliseValueBox(left, row);
      std::set<int> rewritten;
      for (int other = 1; other <= kRowCount; ++other) {
        if (other != row && left.Row(other) != figure.Row(other)) rewritten.insert(other);
      }
      EXPECT_EQ(rewritten, following) << button.caption << ", row " << row;
    }
  }
}

}  // namespace
}  // namespace cgene
