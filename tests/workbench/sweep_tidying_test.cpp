// A sweep's values as the sheet keeps them: values that tidy to one number make one run, told
// once, and the runs and their table show the value kept.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tests/support/csv_reader.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_tidying.h"

namespace cgene {
namespace {

using testing::ReadCsv;

const int kI21 = *FindFigure("I 2-1");

TEST(SweepTidyingTest, ValuesTidiedToOneNumberAreOneRunToldOnce) {
  struct Case {
    std::string what;
    SweepPlan plan;
    std::vector<std::vector<std::string>> kept;  // each swept row's values
    std::string told;
  };
  const Case cases[] = {
      {"nothing tidied", {kI21, {}, {{5, {"0.01", "0.02"}}}}, {{"0.01", "0.02"}}, ""},
      {"one value tidied alone, still a run of its own",
       {kI21, {}, {{5, {"0.01", "5"}}}},
       {{"0.01", "0.999"}},
       ""},
      {"a whole row below its minimum",
       {kI21, {}, {{1, {"0.5", "1.25", "2"}}}},
       {{"2"}},
       "values 0.5 and 1.25 were tidied to 2; 1 distinct run"},
      {"two texts of one number",
       {kI21, {}, {{5, {"0.05", "0.050"}}}},
       {{"0.05"}},
       "value 0.050 was tidied to 0.05; 1 distinct run"},
      {"many values tidied to a limit, a few of them named",
       {kI21, {}, {{5, {"1", "2", "3", "4", "5"}}}},
       {{"0.999"}},
       "values 1, 2, 3 and 2 more were tidied to 0.999; 1 distinct run"},
      {"a value given twice",
       {kI21, {}, {{5, {"0.1", "0.2", "0.1"}}}},
       {{"0.1", "0.2"}},
       "value 0.1 was given 2 times; 2 distinct runs"},
      // The limits are the sheet's after the edits; the count is of the whole grid.
      {"a grid, after an edit",
       {kI21, {{3, "2"}}, {{5, {"1", "2", "0.5"}}, {1, {"20", "20.4", "30"}}}},
       {{"0.999", "0.5"}, {"20", "30"}},
       "values 1 and 2 were tidied to 0.999; value 20.4 was tidied to 20; 4 distinct runs"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SweepPlanRefused(c.plan), std::nullopt) << c.what;
    const TidiedSweep tidied = TidySweptValues(c.plan);
    ASSERT_EQ(tidied.plan.rows.size(), c.kept.size()) << c.what;
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
      EXPECT_EQ(tidied.plan.rows[i].values, c.kept[i]) << c.what;
    }
    EXPECT_EQ(tidied.told, c.told) << c.what;
  }
}

// The sweep of the issue: three values of a row of whole numbers from 2 make one run, whose
// table and legend show the 2 it ran with.
TEST(SweepTidyingTest, ASweepRunsEachDistinctValueOnce) {
  auto swept = RunSweep({kI21, {}, {{1, {"0.5", "1.25", "2"}}}}, SweepSettings{});
  ASSERT_TRUE(std::holds_alternative<SweepResult>(swept)) << std::get<std::string>(swept);
  const SweepResult& result = std::get<SweepResult>(swept);
  ASSERT_EQ(result.runs.size(), 1u);
  EXPECT_EQ(result.runs[0].used_values, std::vector<std::string>{"2"});
  EXPECT_EQ(result.tidied, "values 0.5 and 1.25 were tidied to 2; 1 distinct run");
  for (const auto& row : ReadCsv(SweepTable(result))) {
    if (row[1] != "run") {
      EXPECT_EQ(row[1] + "," + row[2], "1,2");
    }
  }
}

}  // namespace
}  // namespace cgene
