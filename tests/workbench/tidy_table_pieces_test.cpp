// A tidy table handed to a writer in pieces as it is made is the table held whole, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/message_sink.h"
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

}  // namespace
}  // namespace cgene
