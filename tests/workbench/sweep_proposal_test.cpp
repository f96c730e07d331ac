// The sweep dialog's rules, which the window and the page share: every sweep proposed can run,
// what was typed gives its plan over the sheet as it stands, and what cannot run is refused.
// What the dialog proposes for a row is the shared table's (tests/sweep_dialog_cases.json).
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "sheet/window_state.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/sweep/sweep_proposal.h"

namespace cgene {
namespace {

const int kI21 = *FindFigure("I 2-1");

WindowState SheetOf(int figure) {
  WindowState sheet;
  ApplyFigureSetup(sheet, figure);
  return sheet;
}

// Whatever the figure and the row, the dialog opens on a sweep that can run.
TEST(SweepProposalTest, EveryProposalOfEveryFigureCanRun) {
  for (int figure = 0; figure < kFigureCount; ++figure) {
    const WindowState sheet = SheetOf(figure);
    for (const int row : SweepableRows(sheet)) {
      const auto plan = SweepPlanOfFields(sheet, ProposedSweep(sheet, row), '.');
      EXPECT_TRUE(std::holds_alternative<SweepPlan>(plan))
          << "figure " << figure << " row " << row << ": " << std::get<std::string>(plan);
    }
  }
}

// The fields typed give cgene-batch's plan of the same range, every other sweepable row typed
// with its text as the sheet holds it; blanks about a number and the decimal mark are taken.
TEST(SweepProposalTest, TypedFieldsGiveThePlanOfTheSameRangeOverTheSheet) {
  WindowState sheet = SheetOf(kI21);
  sheet.Row(3).value = "1";
  SweepPlan expected{kI21, {}, {std::get<SweptRow>(ParseSweptRow("5=0.01:0.05:5"))}};
  for (const int row : {1, 2, 3, 4, 6, 7, 8, 9}) {
    expected.edits.push_back({row, sheet.Row(row).value});
  }
  struct Case {
    SweepFields typed;
    char decimal_mark;
  };
  const Case cases[] = {
      {{5, "0.01", "0.05", "5"}, '.'},
      {{5, " 0.01 ", "0.05\t", " 5 "}, '.'},
      {{5, "0,01", "0,05", "5"}, ','},
      {{5, "0.01", "0.05", "5"}, ','},
  };
  for (const Case& c : cases) {
    const auto plan = SweepPlanOfFields(sheet, c.typed, c.decimal_mark);
    ASSERT_TRUE(std::holds_alternative<SweepPlan>(plan))
        << c.typed.from << ": " << std::get<std::string>(plan);
    EXPECT_EQ(std::get<SweepPlan>(plan), expected) << c.typed.from;
  }
  // The bounds run as typed, to their last digit.
  const auto exact = SweepPlanOfFields(sheet, {5, "0.0100000000000000001", "5e-2", "2"}, '.');
  EXPECT_EQ(std::get<SweepPlan>(exact).rows[0].values,
            (std::vector<std::string>{"0.0100000000000000001", "5e-2"}));
}

// Replicates of each value: a count of seeds from the first seed up; an empty count, none.
TEST(SweepProposalTest, ReplicatesRunEachValueWithEachSeedFromTheFirst) {
  const WindowState sheet = SheetOf(kI21);
  const auto none =
      SweepPlanOfFields(sheet, {5, "0.01", "0.05", "2", Spacing::kLinear, " ", "1"}, '.');
  ASSERT_TRUE(std::holds_alternative<SweepPlan>(none));
  EXPECT_TRUE(std::get<SweepPlan>(none).seeds.empty());
  const auto three =
      SweepPlanOfFields(sheet, {5, "0.01", "0.05", "2", Spacing::kLinear, " 3 ", "41"}, '.');
  ASSERT_TRUE(std::holds_alternative<SweepPlan>(three));
  EXPECT_EQ(std::get<SweepPlan>(three).seeds, (std::vector<std::uint32_t>{41, 42, 43}));
  EXPECT_EQ(RunCount(std::get<SweepPlan>(three)), 6u);
}

TEST(SweepProposalTest, WhatCannotRunIsRefusedInOneSentence) {
  struct Case {
    SweepFields typed;
    const char* refusal;
  };
  const Case cases[] = {
      {{5, "abc", "0.05", "5"}, "From: \"abc\" is not a number."},
      {{5, "0. 01", "0.05", "5"}, "From: \"0. 01\" is not a number."},
      {{5, "0,01", "0.05", "5"}, "From: \"0,01\" is not a number."},
      {{5, "0.01", "half", "5"}, "To: \"half\" is not a number."},
      {{5, "0.01", "1e999", "5"}, "To: \"1e999\" is not a number."},
      {{5, "0.01", "0.05", "2.5"}, "Runs: \"2.5\" is not a whole number."},
      {{5, "0.01", "0.05", ""}, "Runs: \"\" is not a whole number."},
      {{5, "0.01", "0.05", "0"}, "A sweep's count must be from 1 to 10000, not 0."},
      {{5, "0", "0.05", "10", Spacing::kLogarithmic},
       "A logarithmic sweep from 0 to 0.05 passes through 0."},
      {{10, "0", "1", "3"}, "Row 10 is locked in Fig. I 2-1 and cannot be swept."},
      {{5, "0.01", "0.05", "5", Spacing::kLinear, "many", "1"},
       "Replicates: \"many\" is not a whole number."},
      {{5, "0.01", "0.05", "5", Spacing::kLinear, "3", "-1"},
       "First seed: \"-1\" is not a whole number from 0 to 4294967295."},
      {{5, "0.01", "0.05", "5", Spacing::kLinear, "0", "1"},
       "Replicates must be from 1 to 10000, not 0."},
      {{5, "0.01", "0.05", "5", Spacing::kLinear, "2001", "1"},
       "A sweep of 10005 runs is more than the 10000 a sweep may have."},
  };
  const WindowState sheet = SheetOf(kI21);
  for (const Case& c : cases) {
    const auto plan = SweepPlanOfFields(sheet, c.typed, '.');
    ASSERT_TRUE(std::holds_alternative<std::string>(plan)) << c.refusal;
    EXPECT_EQ(std::get<std::string>(plan), c.refusal);
  }
  EXPECT_EQ(std::get<std::string>(SweepPlanOfFields(WindowState{}, {1, "1", "2", "2"}, '.')),
            "This figure has no row that a sweep can vary.");
}

}  // namespace
}  // namespace cgene
