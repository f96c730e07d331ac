// Which figures a kept run lies beneath: its own, and those that run its model on axes of the
// same captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/figure_table.h"
#include "workbench/kept_run_groups.h"

namespace cgene {
namespace {

std::vector<std::string> Captions(const std::vector<int>& group) {
  std::vector<std::string> captions;
  for (const int code : group) {
    captions.emplace_back(FigureTable()[static_cast<std::size_t>(code)].caption.substr(5));
  }
  return captions;
}

TEST(KeptRunGroupsTest, FiguresOfOneModelOnTheSameAxesShareAKeptRun) {
  std::vector<std::vector<std::string>> groups;
  for (const std::vector<int>& group : KeptRunGroups()) groups.push_back(Captions(group));
  EXPECT_EQ(groups, (std::vector<std::vector<std::string>>{{"I 2-1", "I 2-2", "I 2-3"},
                                                           {"II 5-1 A", "II 5-1 B", "II 5-1 C"},
                                                           {"III 1-1", "III 6-1"},
                                                           {"IV 2-1", "IV 2-5"}}));
}

TEST(KeptRunGroupsTest, AKeptRunLiesBeneathItsOwnFigureAndItsGroupOnly) {
  const struct {
    const char* kept;
    const char* now;
    bool beneath;
    const char* why;
  } cases[] = {
      {"I 2-1", "I 2-1", true, "its own figure"},
      {"II 3-4", "II 3-4", true, "its own figure"},
      {"II 5-1 A", "II 5-1 C", true, "one model, other numbers at the axes' ends"},
      {"II 5-1 A", "I 2-1", false, "\"Generations\" and \"Frequency\" of another model"},
      {"II 5-1 A", "III 6-1", false, "another model"},
      {"I 2-1", "I 2-2", true, "one spread of a gene, with decay U added"},
      {"I 2-1", "I 2-4", false, "neutral decay, another model on the same captions"},
      {"IV 2-1", "IV 2-4", false, "one model, other axes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeptRunLiesBeneath(*FindFigure(c.kept), *FindFigure(c.now)), c.beneath)
        << c.kept << " / " << c.now << ": " << c.why;
    EXPECT_EQ(KeptRunLiesBeneath(*FindFigure(c.now), *FindFigure(c.kept)), c.beneath)
        << c.now << " / " << c.kept << ": " << c.why;
  }
  EXPECT_FALSE(KeptRunLiesBeneath(*FindFigure("I 2-1"), -1)) << "no figure shown";
}

}  // namespace
}  // namespace cgene
