#include "models/mimicry_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::RunFigure;

// A small sheet for up to three characters: quantity q (frequency, S, S', U) of character c
// in row 6(q - 1) + 2c + 4 for the host and in the row below it for the parasite. Every
// generation is plotted (step 1) from t = 0 to 2; the limits leave any value as typed.
constexpr RowSetup kRows[] = {
    {1, "N", "2", "2", "99999"},      {2, "Step", "1", "1", "99999"},
    {3, "n", "2", "1", "3"},          {4, "Q", "2", "1", "999999"},
    {5, "Only x", "0", "0", "1"},     {6, "h(a)", "0.5", "-9", "9"},
    {7, "p(a)", "0.4", "-9", "9"},    {8, "h(b)", "0.5", "-9", "9"},
    {9, "p(b)", "0.6", "-9", "9"},    {10, "h(c)", "0", "-9", "9"},
    {11, "p(c)", "0", "-9", "9"},     {12, "Sh(a)", "0.5", "-9", "9"},
    {13, "Sp(a)", "0.2", "-9", "9"},  {14, "Sh(b)", "0.1", "-9", "9"},
    {15, "Sp(b)", "0.3", "-9", "9"},  {16, "Sh(c)", "0", "-9", "9"},
    {17, "Sp(c)", "0", "-9", "9"},    {18, "S'h(a)", "0.1", "-9", "9"},
    {19, "S'p(a)", "0", "-9", "9"},   {20, "S'h(b)", "0", "-9", "9"},
    {21, "S'p(b)", "0.1", "-9", "9"}, {22, "S'h(c)", "0", "-9", "9"},
    {23, "S'p(c)", "0", "-9", "9"},   {24, "Uh(a)", "0", "-9", "9"},
    {25, "Up(a)", "0.05", "-9", "9"}, {26, "Uh(b)", "0.05", "-9", "9"},
    {27, "Up(b)", "0", "-9", "9"},    {28, "Uh(c)", "0", "-9", "9"},
    {29, "Up(c)", "0", "-9", "9"},
};

void SetupSheet(WindowState& window) {
  SetParameterRows(window, kRows);
}

void FillTables(const RunContext& run, int characters, mimicry::Tables& tables) {
  for (int q = 1; q <= 4; ++q) {
    for (int c = 1; c <= characters; ++c) {
      mimicry::Quantity(tables.host[c - 1], q) = run.Value(6 * (q - 1) + 2 * c + 4);
      mimicry::Quantity(tables.parasite[c - 1], q) = run.Value(6 * (q - 1) + 2 * c + 5);
    }
  }
}

void RunSheetModel(RunContext& run) {
  mimicry::Run(run, &FillTables);
}

// A figure of the tests' own, outside the catalogue.
constexpr FigureEntry kSheet{
    .title = "Sheet - the mimicry model's own rows", .setup = &SetupSheet, .model = &RunSheetModel};

testing::FigureRun RunSheet(const std::vector<Edit>& edits = {}) {
  return RunFigure("Sheet", kSheet, edits);
}

// The host's "o" value at plotted time t, with two characters (three points per time).
double HostValue(const testing::FigureRun& run, std::size_t t) {
  return testing::Points(run).at(3 * t + 1).second;
}

TEST(MimicryModelTest, GenerationsFollowTheRecurrence) {
  // By hand: the parasite's a has fitness (0.5 * 0.2 + 1) + (0 - 0.05) = 1.05 and its b
  // (0.5 * 0.3 + 1) + (0.1 - 0) = 1.25 while the host stays at 0.5, 0.5; after the second
  // parasite generation (Q = 2) the host's a has fitness (1 - m(a) * 0.5 / 2) + 0.1 and its b
  // (1 - m(b) * 0.1 / 2) - 0.05, m summing the parasite frequencies of t = 0 and t = 1.
  // clang-format off
  const std::vector<std::string> expected = {
      "0 0.4",               "0 0.5",               "0 0.5",
      "1 0.358974358974359", "1 0.5",               "1 0.5",
      "2 0.319912948857454", "2 0.512769604243386", "2 0.495400719255103"};
  // clang-format on
  const auto run = RunSheet();
  EXPECT_EQ(run.lines, expected);
  EXPECT_TRUE(run.messages.empty());
}

TEST(MimicryModelTest, HostReproducesAfterEveryQthParasiteGeneration) {
  for (const char* q : {"1", "2", "3"}) {
    const auto run = RunSheet({{1, "6"}, {4, q}});
    ASSERT_EQ(run.lines.size(), 3u * 7u) << "Q=" << q;
    const std::size_t every = std::stoul(q);
    for (std::size_t t = 1; t <= 6; ++t) {
      const bool reproduced = HostValue(run, t) != HostValue(run, t - 1);
      EXPECT_EQ(reproduced, t % every == 0) << "Q=" << q << " t=" << t;
    }
  }
}

TEST(MimicryModelTest, QBeyond16BitsStillCountsEveryParasiteGeneration) {
  // Plotted at t = 0 and t = 40000; the Q-th parasite generation is that of t = Q - 1.
  struct Case {
    const char* q;
    bool host_moved;
  };
  for (const Case c : {Case{"40000", true}, Case{"40001", false}}) {
    const auto run = RunSheet({{1, "40001"}, {2, "40000"}, {4, c.q}});
    ASSERT_EQ(run.lines.size(), 6u) << "Q=" << c.q;
    EXPECT_EQ(HostValue(run, 1) != HostValue(run, 0), c.host_moved) << "Q=" << c.q;
  }
}

TEST(MimicryModelTest, APlottedTimeIsAWholeRatioToTheStepIn32Bits) {
  // A step of 0.7 typed without leaving its box is 0.69999999 in 32 bits: t / step at t = 7 is
  // 10.00000017, a whole number once rounded to 32 bits, though not in 64.
  struct Case {
    const char* step;
    std::vector<std::string> times;
  };
  const Case cases[] = {
      {"0.7", {"0", "7", "14"}},
      {"3", {"0", "3", "6", "9", "12"}},
  };
  for (const Case& c : cases) {
    const auto run = RunSheet({{1, "14"}, {2, c.step, false}});
    std::vector<std::string> times;  // each plotted time has its "+", "o" and "x" lines
    for (std::size_t i = 0; i < run.lines.size(); i += 3) {
      times.push_back(run.lines[i].substr(0, run.lines[i].find(' ')));
    }
    EXPECT_EQ(times, c.times) << "step " << c.step;
  }
}

TEST(MimicryModelTest, SumTestIsExactInTheOrderOfTheCharacters) {
  struct Case {
    std::vector<Edit> edits;
    bool passes;
  };
  const Case cases[] = {
      {{{6, "0.6"}}, false},                                     // host 1.1
      {{{9, "0.5"}}, false},                                     // parasite 0.9
      {{{3, "3"}, {7, "0.1"}, {9, "0.2"}, {11, "0.7"}}, true},   // 0.1 + 0.2 + 0.7 = 1
      {{{3, "3"}, {6, "0.7"}, {8, "0.2"}, {10, "0.1"}}, false},  // 0.7 + 0.2 + 0.1 < 1
  };
  for (const Case& c : cases) {
    const auto run = RunSheet(c.edits);
    const std::string name = "edits from row " + std::to_string(c.edits.front().row);
    if (c.passes) {
      EXPECT_TRUE(run.messages.empty()) << name;
      EXPECT_FALSE(run.lines.empty()) << name;
    } else {
      EXPECT_EQ(run.messages, std::vector<std::string>{std::string(mimicry::kSumMessage)}) << name;
      EXPECT_TRUE(run.lines.empty()) << name;
      EXPECT_TRUE(run.plot.Shapes().empty()) << name;
    }
  }
}

TEST(MimicryModelTest, BandsAreClampedAsTheyAreSummed) {
  // p = (1.5, -0.5, 0): the first boundary is drawn at 1, and the second is 1 - 0.5, not 1.
  const auto run = RunSheet({{3, "3"}, {7, "1.5"}, {9, "-0.5"}});
  ASSERT_GE(run.lines.size(), 5u);
  const std::vector<std::string> first_time(run.lines.begin(), run.lines.begin() + 5);
  EXPECT_EQ(first_time, (std::vector<std::string>{"0 1", "0 0.5", "0 0.5", "0 1", "0 0.5"}));
}

TEST(MimicryModelTest, ZeroTotalStopsTheRunAfterThePointsDrawn) {
  // All hosts carry a, whose fitness (1 - 1 * 0.5 / 1) + (0 - 0.5) is 0; or all parasites
  // carry a, whose fitness (0.5 * 0 + 1) + (0 - 1) is 0.
  const std::vector<Edit> host{{1, "10"}, {4, "1"}, {6, "1"},  {8, "0"},
                               {7, "1"},  {9, "0"}, {18, "0"}, {24, "0.5"}};
  const std::vector<Edit> parasite{{1, "10"}, {7, "1"}, {9, "0"}, {13, "0"}, {25, "1"}};
  for (const auto& edits : {host, parasite}) {
    const auto run = RunSheet(edits);
    EXPECT_EQ(run.messages, std::vector<std::string>{kDivisionByZeroMessage});
    EXPECT_EQ(run.lines.size(), 3u);  // the points of t = 0
  }
}

}  // namespace
}  // namespace cgene
