// The figures' descriptions: every figure has one that names every row of its setup, the
// source format refuses what it cannot show, and each face writes the same description.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "workbench/describe/description_render.h"
#include "workbench/describe/figure_descriptions.h"
#include "workbench/describe/figure_sources.h"
#include "workbench/describe/row_tips.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

class EveryFigureTest : public testing::TestWithParam<int> {};

std::string CaptionName(const testing::TestParamInfo<int>& info) {
  std::string name =
      DescriptionName(FigureTable().at(static_cast<std::size_t>(info.param)).caption);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
}

TEST_P(EveryFigureTest, HasADescriptionWithAMeaningForEveryRowItsSetupNames) {
  const int code = GetParam();
  const ParsedDescription& parsed = DescriptionOfFigure(code);
  ASSERT_EQ(parsed.error, "");
  const FigureDescription& description = parsed.description;
  EXPECT_FALSE(description.model.blocks.empty());
  EXPECT_FALSE(description.curves.blocks.empty());
  EXPECT_FALSE(description.things_to_try.empty());
  EXPECT_FALSE(description.computation.blocks.empty());
  EXPECT_FALSE(description.chapter.assumptions.blocks.empty());
  EXPECT_FALSE(description.chapter.further_reading.blocks.empty());

  std::set<std::string> named;
  for (const DescribedRow& row : DescribedRows(code)) {
    EXPECT_NE(row.meaning, nullptr) << "row " << row.row << " \"" << row.setup.name << "\"";
    if (row.meaning != nullptr) {
      EXPECT_FALSE(row.meaning->meaning.empty()) << row.setup.name;
    }
    named.insert(row.setup.name);
  }
  for (const RowMeaning& meaning : description.rows) {
    for (const std::string& name : meaning.names) {
      EXPECT_TRUE(named.contains(name)) << "\"" << name << "\" is no row of this figure";
    }
  }
}

TEST_P(EveryFigureTest, TextKeepsToItsWidthAndEveryFaceShowsEveryRow) {
  const int code = GetParam();
  constexpr int kWidth = 60;
  std::istringstream text(FigureDescriptionText(code, kWidth));
  for (std::string line; std::getline(text, line);) {
    const auto columns =
        std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    // Formulas are never broken, and a word longer than a line stands alone.
    if (line.starts_with("    ") || line.find(' ', 2) == std::string::npos) continue;
    EXPECT_LE(columns, kWidth) << line;
  }
  const std::string html = FigureDescriptionHtml(code);
  const std::string markdown = FigureDescriptionMarkdown(code, "picture.png");
  for (const DescribedRow& row : DescribedRows(code)) {
    EXPECT_NE(html.find("<td>" + std::to_string(row.row) + "</td>"), std::string::npos)
        << "row " << row.row << " in the HTML";
    EXPECT_NE(markdown.find("| " + std::to_string(row.row) + " |"), std::string::npos)
        << "row " << row.row << " in the Markdown";
  }
}

INSTANTIATE_TEST_SUITE_P(EachFigure, EveryFigureTest, testing::Range(0, kFigureCount), CaptionName);

TEST(FigureSourcesTest, EachSourceIsTheDescriptionOfOneFigure) {
  std::set<std::string> captions;
  for (const FigureButton& button : FigureTable()) captions.insert(DescriptionName(button.caption));
  for (const FigureSource& source : FigureSources()) {
    EXPECT_TRUE(captions.contains(std::string(source.name))) << source.name << ".md";
  }
  EXPECT_EQ(DescriptionName("Fig. II 5-1 A"), "II_5-1_A");
}

TEST(FigureSourcesTest, EachChapterSourceIsTheChapterOfSomeFigure) {
  std::set<std::string> chapters;
  for (const FigureButton& button : FigureTable()) chapters.insert(ChapterName(button.caption));
  for (const FigureSource& source : ChapterSources()) {
    EXPECT_TRUE(chapters.contains(std::string(source.name))) << "chapters/" << source.name << ".md";
  }
  EXPECT_EQ(ChapterName("Fig. II 5-1 A"), "II");
  EXPECT_EQ(ChapterName("Fig. IV 2-3"), "IV");
}

// Every face shows a chapter's assumptions after the model and its reading last.
TEST(FigureDescriptionTest, AChaptersTextsStandAfterTheModelAndAtTheEnd) {
  const std::string text = FigureDescriptionText(0, 100);
  const std::size_t assumptions = text.find("\nAssumptions\n");
  ASSERT_NE(assumptions, std::string::npos);
  EXPECT_LT(text.find("\nModel\n"), assumptions);
  EXPECT_LT(assumptions, text.find("\nCurves and markers\n"));
  const std::size_t reading = text.find("\nFurther reading\n");
  ASSERT_NE(reading, std::string::npos);
  EXPECT_LT(text.find("\nComputation\n"), reading);
}

TEST(ChapterDescriptionTest, IsItsAssumptionsAndItsReadingAndNothingElse) {
  const std::string good = "## Assumptions\n\nNo drift.\n\n## Further reading\n\n- A (1930). B.\n";
  const ParsedChapter parsed = ParseChapterDescription(good);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.chapter.assumptions.blocks.size(), 1u);
  ASSERT_EQ(parsed.chapter.further_reading.blocks.size(), 1u);
  EXPECT_EQ(parsed.chapter.further_reading.blocks[0].kind, DescriptionBlock::Kind::kBullets);

  const struct {
    const char* name;
    std::string source;
    std::string error;
  } cases[] = {
      {"text before the assumptions", "Chapter I.\n\n" + good,
       "line 1: a chapter opens with \"## Assumptions\""},
      {"no reading", "## Assumptions\n\nNo drift.\n",
       "the section \"## Further reading\" is missing"},
      {"a figure's heading", "## Model\n", "line 1: expected \"## Assumptions\""},
      {"an unclosed italic", "## Assumptions\n\n*No drift.\n\n## Further reading\n\n- A.\n",
       "line 3: an unclosed *italic*"},
  };
  for (const auto& c : cases) {
    const std::string error = ParseChapterDescription(c.source).error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": got \"" << error << "\"";
  }
}

// A source that parses, to which each case does one thing wrong.
constexpr const char* kGoodSource =
    "The question.\n\n## Model\n\nY.\n\n## Curves and markers\n\n\"+\".\n\n## Rows\n\n"
    "- \"Step\": a step.\n\n## Things to try\n\n- A question?\n  Change: \"Step\" to 2\n"
    "  Read off: curve 1, the last y\n  Answer: 0.5 ± 0.01, why.\n\n## Computation\n\nIn 64 "
    "bits.\n";

TEST(FigureDescriptionTest, AWellFormedSourceIsReadPartByPart) {
  const ParsedDescription parsed = ParseFigureDescription(
      "Question *one*,\ngoing on.\n\nSecond.\n\n## Model\n\nText\n\n    Y_{g+1} = Y_{g}\n"
      "    A = 1\n\n- one\n  more\n- two\n\n## Curves and markers\n\nC.\n\n## Rows\n\n"
      "- \"S for curve 1\", \"S for curve 2\": the advantage\n  of C.\n- \"Step\": a step.\n\n"
      "## Things to try\n\n- Double *S*:\n  when?\n  Change: \"S for curve 1\" to 0.05, \"Step\" "
      "to 5 and "
      "\"Y(0)\" to\n  −0.1\n  Read off: curve 2 of \"o\" (S = 0.05), the first x where y ≥ 0.9\n"
      "  Answer: 180 ± 10, about half.\n- Spread?\n  Change: nothing\n  Seeds: 1, 2\n"
      "  Read off: the run, the number of points\n  Answer: from 50 to 51 points.\n\n"
      "## Computation\n\nt is a 32-bit float.\n");
  ASSERT_EQ(parsed.error, "");
  const FigureDescription& d = parsed.description;
  ASSERT_EQ(d.question.size(), 2u);
  EXPECT_EQ(InlinePlainText(d.question[0].items[0]), "Question one, going on.");
  ASSERT_EQ(d.model.blocks.size(), 3u);
  EXPECT_EQ(d.model.blocks[1].kind, DescriptionBlock::Kind::kFormulas);
  ASSERT_EQ(d.model.blocks[1].items.size(), 2u);
  EXPECT_EQ(InlineHtml(d.model.blocks[1].items[0]), "Y<sub>g+1</sub> = Y<sub>g</sub>");
  ASSERT_EQ(d.model.blocks[2].items.size(), 2u);
  EXPECT_EQ(InlinePlainText(d.model.blocks[2].items[0]), "one more");
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_EQ(d.rows[0].names, (std::vector<std::string>{"S for curve 1", "S for curve 2"}));
  EXPECT_EQ(InlinePlainText(d.rows[0].meaning), "the advantage of C.");
  EXPECT_EQ(d.MeaningOf("S for curve 2"), &d.rows[0]);
  EXPECT_EQ(d.MeaningOf("U"), nullptr);

  ASSERT_EQ(d.things_to_try.size(), 2u);
  const Exercise& doubled = d.things_to_try[0];
  EXPECT_EQ(InlinePlainText(doubled.question), "Double S: when?");
  EXPECT_EQ(doubled.edits, (std::vector<ExerciseEdit>{
                               {"S for curve 1", "0.05"}, {"Step", "5"}, {"Y(0)", "−0.1"}}));
  EXPECT_EQ(doubled.reading.kind, ExerciseReading::Kind::kFirstXAtLeast);
  EXPECT_EQ(doubled.reading.marker, 'o');
  EXPECT_EQ(doubled.reading.curve, 2);
  EXPECT_EQ(doubled.reading.at, 0.9);
  EXPECT_EQ(doubled.low, 170);
  EXPECT_EQ(doubled.high, 190);
  EXPECT_EQ(InlinePlainText(doubled.answer), "180 ± 10, about half.");
  const Exercise& spread = d.things_to_try[1];
  EXPECT_TRUE(spread.edits.empty());
  EXPECT_EQ(spread.seeds, (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(spread.reading.kind, ExerciseReading::Kind::kPointCount);
  EXPECT_EQ(spread.reading.curve, 0);
  EXPECT_EQ(spread.low, 50);
  EXPECT_EQ(spread.high, 51);
  ASSERT_EQ(d.computation.blocks.size(), 1u);
  EXPECT_EQ(InlinePlainText(d.computation.blocks[0].items[0]), "t is a 32-bit float.");
}

TEST(FigureDescriptionTest, AMalformedSourceIsRefusedWithItsLine) {
  const std::string good = kGoodSource;
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string source = good;
    source.replace(source.find(from), from.size(), to);
    return source;
  };
  const struct {
    const char* name;
    std::string source;
    std::string error;
  } cases[] = {
      {"no question", replaced("The question.\n\n", ""),
       "line 1: the description opens with the question"},
      {"a heading misspelt", replaced("## Curves and markers", "## Curves"),
       "line 7: expected \"## Curves and markers\""},
      {"a section missing", replaced(good.substr(good.find("## Computation")), ""),
       "the section \"## Computation\" is missing"},
      {"a heading after the last section", good + "\n## More\n",
       "line 26: no heading may follow \"## Computation\""},
      {"a formula indented by three blanks", replaced("Y.", "   Y."),
       "line 5: indent by four blanks for a formula"},
      {"a tab", replaced("Y.", "Y\tZ."), "line 5: a tab or carriage return"},
      {"an unclosed subscript", replaced("Y.", "Y_{g."), "line 5: an unclosed _{subscript}"},
      {"bold closed inside italic", replaced("Y.", "**Y *Z** W*"),
       "line 5: **bold** closed inside *italic*"},
      {"an unclosed code span", replaced("Y.", "`Y."), "line 5: an unclosed `code`"},
      {"rows that are no bullets", replaced("- \"Step\": a step.", "Step: a step."),
       "line 13: the rows are bullets"},
      {"a row's name unquoted", replaced("\"Step\": a step.", "Step: a step."),
       "line 13: a row bullet starts with its quoted"},
      {"a row's name without its colon", replaced("\"Step\": a step.", "\"Step\" a step."),
       "line 13: a row's name is followed by"},
      {"a row's name empty", replaced("\"Step\": a step.", "\"\": a step."),
       "line 13: a row bullet starts with its quoted"},
      {"a thing to try in prose",
       replaced(good.substr(good.find("- A question?"),
                            good.find("\n\n## Computation") - good.find("- A question?")),
                "Try this."),
       "line 17: the things to try are exercises"},
      {"an exercise without its answer", replaced("  Answer: 0.5 ± 0.01, why.\n", ""),
       "line 17: an exercise is its question, then \"Change:\""},
      {"fields out of order",
       replaced("  Change: \"Step\" to 2\n  Read off: curve 1, the last y\n",
                "  Read off: curve 1, the last y\n  Change: \"Step\" to 2\n"),
       "line 17: an exercise is its question"},
      {"an edit without its value", replaced("\"Step\" to 2", "\"Step\" 2"),
       "line 17: \"Change:\" names rows as"},
      {"a seed that is no whole number", replaced("  Read off", "  Seeds: 1.5\n  Read off"),
       "line 17: \"Seeds:\" lists whole numbers"},
      {"an unknown reading", replaced("the last y", "the median y"),
       "line 17: \"Read off:\" names a curve or the run"},
      {"a crossing of the whole run", replaced("curve 1, the last y", "the run, y at x = 2"),
       "line 17: \"Read off:\" names a curve or the run"},
      {"an answer without its tolerance", replaced("0.5 ± 0.01", "0.5"),
       "line 17: \"Answer:\" starts with a number"},
      {"the second exercise wrong, named by its own line",
       replaced("why.\n",
                "why.\n- Again?\n  Change: nothing\n  Read off: curve 1, the top\n"
                "  Answer: 1 ± 0\n"),
       "line 21: \"Read off:\" names a curve or the run"},
      {"a range the wrong way round", replaced("0.5 ± 0.01", "from 2 to 1"),
       "line 17: \"Answer:\" starts with a number"},
  };
  ASSERT_EQ(ParseFigureDescription(good).error, "");
  for (const auto& c : cases) {
    const std::string error = ParseFigureDescription(c.source).error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": got \"" << error << "\" for\n"
                                                      << c.source;
  }
}

TEST(DescriptionInlineTest, EachFaceWritesTheMarksItsOwnWay) {
  const struct {
    const char* source;
    const char* html;
    const char* markdown;
    const char* plain;
  } cases[] = {
      {"Y_{g+1} = x^{2}", "Y<sub>g+1</sub> = x<sup>2</sup>", "Y<sub>g+1</sub> = x<sup>2</sup>",
       "Y_(g+1) = x^2"},
      {"S_{max} < 1 & a|b", "S<sub>max</sub> &lt; 1 &amp; a|b",
       "S<sub>max</sub> &lt; 1 &amp; a\\|b", "S_max < 1 & a|b"},
      {"*step* and **N**", "<i>step</i> and <b>N</b>", "*step* and **N**", "step and N"},
      {"`--describe` * 2 }", "<code>--describe</code> * 2 }", "`--describe` * 2 }",
       "--describe * 2 }"},
      {"e^{−t_{i}}", "e<sup>−t<sub>i</sub></sup>", "e<sup>−t<sub>i</sub></sup>", "e^(−t_i)"},
  };
  for (const auto& c : cases) {
    const ParsedInline parsed = ParseInline(c.source);
    ASSERT_EQ(parsed.error, "") << c.source;
    EXPECT_EQ(InlineHtml(parsed.spans), c.html) << c.source;
    EXPECT_EQ(InlineMarkdown(parsed.spans), c.markdown) << c.source;
    EXPECT_EQ(InlinePlainText(parsed.spans), c.plain) << c.source;
  }
}

TEST(RowTipsTest, ATipSaysTheRowsMeaningAndTheLimitsItsBoxesHoldNow) {
  WindowState window;
  EXPECT_EQ(RowTipText(window, 1), "");  // before the first figure
  ApplyFigureSetup(window, FindFigure("I 2-1").value());
  const std::string y0 = RowTipText(window, 4);
  EXPECT_TRUE(y0.ends_with("\nFrom 0.001 to 0.999.")) << y0;
  EXPECT_TRUE(y0.starts_with("Y(0): the frequency of C at generation 0")) << y0;
  EXPECT_TRUE(RowTipText(window, 1).ends_with("\nA whole number from 2 to 99999."));
  EXPECT_TRUE(RowTipText(window, 10).ends_with("\nFixed by the figure."));
  EXPECT_EQ(RowTipText(window, 12), "");  // a row the figure does not use
  window.Row(4).max = "0.5";              // a limit edited on the sheet
  EXPECT_TRUE(RowTipText(window, 4).ends_with("\nFrom 0.001 to 0.5."));
  EXPECT_TRUE(RowTipHtml(window, 4).starts_with("<p><b>Y(0)</b>: the frequency of C"))
      << RowTipHtml(window, 4);
}

// A row that another rewrites is not called fixed, and a value outside the box's limits says
// what leaving the box makes of it, in the tips and in every description alike.
TEST(RowTipsTest, ARowSaysWhatSetsItAndWhatLeavingItsBoxDoes) {
  WindowState methuselah;
  ApplyFigureSetup(methuselah, FindFigure("II 5-2").value());
  const std::string set_from = "Set from row 5, \"ML\", whenever its box is left.";
  for (const int row : {1, 2, 6}) {
    EXPECT_TRUE(RowTipText(methuselah, row).ends_with("\n" + set_from)) << row;
  }
  EXPECT_TRUE(RowTipText(methuselah, 7).ends_with("\nFrom 0 to 0.5."));
  const std::string described = FigureDescriptionText(FindFigure("II 5-2").value(), 1000);
  EXPECT_NE(described.find("Default 60, set from row 5, \"ML\", whenever its box is left."),
            std::string::npos);
  EXPECT_EQ(described.find("Fixed"), std::string::npos);

  WindowState spread;
  ApplyFigureSetup(spread, FindFigure("I 2-3").value());
  EXPECT_TRUE(
      RowTipText(spread, 8).ends_with("\nFrom 0 to 0.001; leaving the box makes it 0.001."));
  EXPECT_TRUE(RowTipText(spread, 9).ends_with("\nFrom 0 to 0.001."));
  EXPECT_NE(
      FigureDescriptionMarkdown(FindFigure("I 2-3").value(), "p.png")
          .find("| 0.003 | from 0 to 0.001; leaving its box, edited or not, makes it 0.001 |"),
      std::string::npos);
}

}  // namespace
}  // namespace cgene
