#include "workbench/normalisation.h"

#include <gtest/gtest.h>

#include "sheet/form_procedures.h"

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
    if (c.integer) window.Row(4).tag = std::string(kIntegerTag);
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

// The rows of figure II 5-2 that follow its mean life.
WindowState MethuselahSheet(const char* figure_tag) {
  WindowState window;
  ApplyCommonStart(window);
  SetParameterRow(window, 1, "Number of generations", "60", "-", "-");
  SetParameterRow(window, 2, "Step", "1", "-", "-");
  SetParameterRow(window, 5, "ML", "20", "1", "99999");
  window.Row(5).tag = std::string(kIntegerTag);
  SetParameterRow(window, 6, "Kl", "0.0487705755", "-", "-");
  window.title_tag = figure_tag;
  return window;
}

TEST(NormaliseValueBoxTest, MeanLifeOfTheMethuselahFigureRewritesItsDerivedRows) {
  struct Coupling {
    const char* typed;
    const char* ml;
    const char* run_length;
    const char* step;
    const char* kl;
  };
  const Coupling cases[] = {
      {"30", "30", "90", "1", "0.0327838995178868"},
      {"50", "50", "150", "3", "0.0198013266931794"},
      {"0", "1", "3", "1", "0.632120558827334"},
      {"20", "20", "60", "1", "0.0487705754991278"},
  };
  for (const Coupling& c : cases) {
    WindowState window = MethuselahSheet("15");
    window.Row(5).value = c.typed;
    NormaliseValueBox(window, 5);
    EXPECT_EQ(window.Row(5).value, c.ml) << "typed " << c.typed;
    EXPECT_EQ(window.Row(1).value, c.run_length) << "typed " << c.typed;
    EXPECT_EQ(window.Row(2).value, c.step) << "typed " << c.typed;
    EXPECT_EQ(window.Row(6).value, c.kl) << "typed " << c.typed;
    EXPECT_EQ(window.Label(6).caption, c.run_length) << "typed " << c.typed;
  }
}

TEST(NormaliseValueBoxTest, AnEmptiedMeanLifeTakesItsMinimumWithoutTheCoupling) {
  WindowState window = MethuselahSheet("15");
  window.Row(5).value = "";
  NormaliseValueBox(window, 5);
  EXPECT_EQ(window.Row(5).value, "1");
  EXPECT_EQ(window.Row(1).value, "60");
  NormaliseValueBox(window, 5);  // leaving the box once more recomputes
  EXPECT_EQ(window.Row(1).value, "3");
}

TEST(NormaliseValueBoxTest, RowFiveOfAnotherFigureIsOnlyNormalised) {
  for (const char* tag : {"", "1", "150"}) {
    WindowState window = MethuselahSheet(tag);
    window.Row(5).value = "30";
    NormaliseValueBox(window, 5);
    EXPECT_EQ(window.Row(1).value, "60") << "tag " << tag;
    EXPECT_EQ(window.Row(6).value, "0.0487705755") << "tag " << tag;
  }
}

}  // namespace
}  // namespace cgene
