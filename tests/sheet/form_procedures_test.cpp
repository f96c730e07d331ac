/*
 * These tests drive the procedures that fill a window's labels and parameter rows, each on a
 * WindowState of its own, and read the result back from that state. They fix how a caption is laid
 * out, which values of the show argument change visibility, what locks and unlocks a row, and the
 * state a common start leaves. Order matters within a test, since later calls check what earlier
 * ones left behind.
 */
#include "sheet/form_procedures.h"

#include <gtest/gtest.h>

namespace cgene {
namespace {

TEST(SetAxisLabelTest, VerticalLabelsHoldOneCharacterPerLine) {
  struct Case {
    std::int16_t n;
    const char* text;
    const char* caption;
  };
  // Labels 2 and 12 get a CR between neighbouring characters, blanks included, so "ab" on label 12
  // becomes "a\rb". The other labels here keep their text unchanged.
  const Case cases[] = {
      {2, "   Frequency of C", " \r \r \rF\rr\re\rq\ru\re\rn\rc\ry\r \ro\rf\r \rC"},
      {5, "G e n e r a t i o n s", "G e n e r a t i o n s"},
      {4, "0", "0"},
      {1, "", ""},
      {3, "x", "x"},
      {12, "ab", "a\rb"},
  };
  for (const Case& c : cases) {
    WindowState window;
    SetAxisLabel(window, c.n, c.text, 1);
    EXPECT_EQ(window.Label(c.n).caption, c.caption) << "label " << c.n;
    EXPECT_TRUE(window.Label(c.n).visible);
  }
}

TEST(SetAxisLabelTest, ShowOtherThanZeroOrOneKeepsTheVisibility) {
  WindowState window;
  SetAxisLabel(window, 1, "a", 0);
  EXPECT_FALSE(window.Label(1).visible);
  // A show argument of 2 still replaces the caption, but the label stays hidden as the call with 0
  // left it.
  SetAxisLabel(window, 1, "x", 2);
  EXPECT_EQ(window.Label(1).caption, "x");
  EXPECT_FALSE(window.Label(1).visible);
  SetAxisLabel(window, 1, "", 1);
  EXPECT_TRUE(window.Label(1).visible);
  EXPECT_EQ(window.Label(1).caption, "");
}

TEST(SetParameterRowTest, OnlyAMinimumOfExactlyAHyphenLocks) {
  WindowState window;
  SetParameterRow(window, 10, "U", "0", "-", "-");
  SetParameterRow(window, 5, "S for curve 1", "0.01", "-0.999", "0.999");
  SetParameterRow(window, 6, "S", "1", "0", "-");
  EXPECT_TRUE(window.Row(10).locked);
  EXPECT_FALSE(window.Row(5).locked);
  EXPECT_FALSE(window.Row(6).locked);
  // Rewriting a locked row with limits does not unlock it; only UnlockRows does.
  SetParameterRow(window, 10, "U", "0", "0", "1");
  EXPECT_TRUE(window.Row(10).locked);
  // Unlocking needs both a start at or before the row and a last argument of -1. Passing 0 leaves
  // row 10 locked, and so does starting at row 11.
  UnlockRows(window, 1, 0);
  EXPECT_TRUE(window.Row(10).locked);
  UnlockRows(window, 11, -1);
  EXPECT_TRUE(window.Row(10).locked);
  UnlockRows(window, 1, -1);
  EXPECT_FALSE(window.Row(10).locked);
}

TEST(ApplyCommonStartTest, LeavesTheStartingStateOfEveryFigure) {
  WindowState window;
  // Rows 13 and 20 are dirtied first, so the checks below show that old text, a lock and an
  // integer mark are cleared.
  SetParameterRow(window, 13, "old", "1", "-", "-");
  window.Row(20).SetIntegerMark(true);
  ApplyCommonStart(window);

  EXPECT_EQ(window.Row(1).name, "Number of generations");
  EXPECT_EQ(window.Row(1).value, "500");
  EXPECT_EQ(window.Row(1).min, "2");
  EXPECT_EQ(window.Row(1).max, "99999");
  EXPECT_EQ(window.Row(2).value, "10");
  EXPECT_EQ(window.Row(2).max, "1000");
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(window.Row(r).HasIntegerMark()) << "row " << r;
  // Row 3 is blank like the rows after it but keeps its integer mark, hence the separate condition
  // inside the loop.
  for (int r = 3; r <= kRowCount; ++r) {
    const ParameterRow& row = window.Row(r);
    EXPECT_TRUE(row.name.empty() && row.value.empty() && row.min.empty() && row.max.empty())
        << "row " << r;
    EXPECT_FALSE(row.locked) << "row " << r;
    if (r > 3) {
      EXPECT_FALSE(row.HasIntegerMark()) << "row " << r;
    }
  }
  const char* captions[] = {"1", "0", "0", "G e n e r a t i o n s", "500"};
  const int shown[] = {1, 3, 4, 5, 6};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(window.Label(shown[i]).caption, captions[i]) << "label " << shown[i];
    EXPECT_TRUE(window.Label(shown[i]).visible) << "label " << shown[i];
  }
  // Label 11 already holds its caption, yet it is among the labels 7 to 12 that must stay hidden.
  EXPECT_EQ(window.Label(11).caption, "a\r/\rb");
  for (int n = 7; n <= 12; ++n) EXPECT_FALSE(window.Label(n).visible) << "label " << n;
}

}  // namespace
}  // namespace cgene
