#include "workbench/figure_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/message_sink.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

constexpr int kI21 =
    0;  // Fig. I 2-1: row 5 is S (-0.999 to 0.999), row 3 the whole number of curves

TEST(ScriptedEditsRefused, RefusesWhatNoSweepTakesEither) {
  struct Case {
    const char* name;
    std::vector<RowEdit> edits;
    std::optional<std::string> refusal;
  };
  const std::vector<Case> cases = {
      {"numbers", {{5, "0.05"}, {3, "2"}, {1, "1e3"}}, std::nullopt},
      {"beyond the limits, tidied rather than refused", {{5, "5"}}, std::nullopt},
      {"outside the sheet", {{31, "1"}}, "row 31 is outside 1 to 30"},
      {"locked", {{10, "0.1"}}, "row 10 is locked in this figure"},
      {"unused", {{12, "1"}}, "row 12 is not used by Fig. I 2-1"},
      {"no number", {{5, "abc"}}, "the value \"abc\" of row 5 is not a number"},
      {"blanks around", {{5, " 0.1 "}}, "the value \" 0.1 \" of row 5 is not a number"},
      {"empty", {{5, ""}}, "the value \"\" of row 5 is not a number"},
      {"the first fault is told",
       {{5, "x"}, {12, "1"}},
       "the value \"x\" of row 5 is not a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptedEditsRefused(kI21, c.edits), c.refusal) << c.name;
}

TEST(KeptAnotherNumber, TellsATidiedNumberFromAnotherSpellingOfIt) {
  struct Case {
    const char* typed;
    const char* kept;
    bool tidied;
  };
  for (const Case& c : std::vector<Case>{{"0.05", "0.05", false},
                                         {"1e3", "1000", false},
                                         {"2.0", "2", false},
                                         {"0.3333333333333333", "0.333333333333333", false},
                                         {"5", "0.999", true},
                                         {"2.5", "3", true},
                                         {"abc", "0", true}}) {
    EXPECT_EQ(KeptAnotherNumber(c.typed, c.kept), c.tidied) << c.typed << " kept as " << c.kept;
  }
}

TEST(RunFigureWithEdits, NamesEachEditThatLeavingItsBoxTidied) {
  RecordingMessages messages;
  Workbench workbench(messages, Drawing::kLeftOut);
  workbench.TypeOutputFileName({});
  const std::vector<RowEdit> edits = {{5, "5"}, {3, "2"}, {1, "200000"}};
  const std::vector<TidiedEdit> tidied = RunFigureWithEdits(workbench, kI21, edits);
  ASSERT_EQ(tidied.size(), 2u);
  EXPECT_EQ(tidied[0], (TidiedEdit{5, "5", workbench.State().Row(5).value}));
  EXPECT_EQ(tidied[1].row, 1);
  EXPECT_NE(tidied[1].kept, "200000");
}

}  // namespace
}  // namespace cgene
