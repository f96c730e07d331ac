// A tidy table handed to a writer in pieces as it is made, or while its run goes on, is the table
// held whole, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/message_sink.h"
#include "run/run_progress.h"
#include "workbench/figure_run.h"
#include "workbench/table/table_while_running.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

TEST(TidyTableInPieces, IsTheTableHeldWhole) {
  for (const char mark : {'.', ','}) {
    RecordingMessages messages;
    Workbench workbench(messages, Drawing::kLeftOut, mark);
    workbench.LogPoints();
    workbench.TypeOutputFileName("");
    // A kept run of figure I 2-1 beneath a longer repeat of it: tens of thousands of rows.
    workbench.SelectFigure(0);
    workbench.KeepRun();
    workbench.TypeValue(1, "5000");
    workbench.LeaveValueBox(1);
    workbench.RunSimulation();

    std::vector<std::string> pieces;
    WriteTidyTableOf(workbench, [&](std::string_view piece) { pieces.emplace_back(piece); });
    std::string joined;
    for (const std::string& piece : pieces) {
      EXPECT_FALSE(piece.empty()) << "decimal mark " << mark;
      joined += piece;
    }
    EXPECT_GT(pieces.size(), 1u) << "decimal mark " << mark;
    EXPECT_TRUE(joined == TidyTableOf(workbench)) << "decimal mark " << mark;
  }
}

// A progress that counts its calls, as a terminal's would be asked.
struct CountedProgress final : RunProgress {
  bool Continue(double) override {
    ++calls;
    return true;
  }
  int calls = 0;
};

// The table written while the run that counts goes on: a figure button's run (its curves named
// by the captions) and a repeat (named by none), each over a kept run, with a decimal comma
// too. The log never holds much more than the points between two looks at the progress, and
// the progress the workbench had is still told and given back.
TEST(TidyTableWhileRunning, IsTheTableAfterTheRun) {
  struct Case {
    const char* what;
    std::vector<RowEdit> edits;
  };
  const Case cases[] = {
      {"the button's run counts", {}},
      {"a repeat counts", {{1, "20000"}, {3, "4"}}},
  };
  // A kept run beneath, of 5 curves of 31 points.
  const std::vector<RowEdit> kept_edits = {{1, "300"}};
  for (const Case& c : cases) {
    for (const char mark : {'.', ','}) {
      const auto where = ::testing::Message() << c.what << ", decimal mark " << mark;
      RecordingMessages messages;
      Workbench workbench(messages, Drawing::kLeftOut, mark);
      workbench.LogPoints();
      workbench.TypeOutputFileName("");
      CountedProgress progress;
      workbench.SetProgress(&progress);
      RunFigureWithEdits(workbench, 0, kept_edits);
      workbench.KeepRun();

      std::string written;
      std::size_t most_logged = 0;
      TableWhileRunning table(workbench, [&](std::string_view piece) {
        written += piece;
        most_logged = std::max(most_logged, workbench.LastPoints().log.Points().size());
      });
      RunFigureWithEdits(workbench, 0, c.edits, {.before_the_run = [&] { table.Follow(); }});
      table.Finish();
      EXPECT_EQ(workbench.Progress(), &progress) << where;
      if (!c.edits.empty()) {
        EXPECT_GT(progress.calls, 0) << where;
      }

      // The same runs with the table made after them.
      RecordingMessages after_messages;
      Workbench after(after_messages, Drawing::kLeftOut, mark);
      after.LogPoints();
      after.TypeOutputFileName("");
      RunFigureWithEdits(after, 0, kept_edits);
      after.KeepRun();
      RunFigureWithEdits(after, 0, c.edits);
      EXPECT_TRUE(written == TidyTableOf(after)) << where;
      EXPECT_LE(most_logged, 2 * kPointsPerProgress) << where;
    }
  }
}

}  // namespace
}  // namespace cgene
