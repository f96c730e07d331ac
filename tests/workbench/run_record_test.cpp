#include "workbench/record/run_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/figure_harness.h"
#include "workbench/record/picture_record.h"
#include "workbench/sweep/sweep.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

// The smallest PNG that has a header chunk and an end chunk: enough for the chunk walk.
const std::string kBarePng = std::string("\x89PNG\r\n\x1a\n", 8) +
                             std::string("\0\0\0\x0dIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 21) +
                             std::string("\x90\x77\x53\xde", 4) +
                             std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);

RunRecord SampleRecord() {
  RecordingMessages messages;
  Workbench workbench(messages);
  workbench.TypeOutputFileName("");
  workbench.SelectFigure(11);
  workbench.TypeValue(1, "1\xff\xfe 2%\"<&>");  // typed bytes that are not UTF-8
  workbench.RunSimulation();
  return *RecordOfLastRun(workbench);
}

TEST(RunRecordTest, TextAndPicturesGiveTheRecordBackByteForByte) {
  const RunRecord record = SampleRecord();
  EXPECT_EQ(record.figure, 11);
  EXPECT_TRUE(record.repeated);
  EXPECT_TRUE(record.seed.has_value());
  EXPECT_EQ(record.version, CGENE_VERSION);
  const std::string text = RecordText(record);
  for (const char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "not printable ASCII: " << text;

  const std::string svg = "<?xml version=\"1.0\"?>\n<svg width=\"1\">\n<g/></svg>\n";
  const std::pair<const char*, std::string> pictures[] = {{"PNG", PngWithRecord(kBarePng, text)},
                                                          {"SVG", SvgWithRecord(svg, text)}};
  for (const auto& [kind, picture] : pictures) {
    SCOPED_TRACE(kind);
    const auto carried = RecordInPicture(picture);
    ASSERT_TRUE(std::holds_alternative<std::string>(carried));
    const auto back = ParseRecord(std::get<std::string>(carried));
    ASSERT_TRUE(std::holds_alternative<RunRecord>(back)) << std::get<std::string>(back);
    const RunRecord& read = std::get<RunRecord>(back);
    EXPECT_EQ(read.figure, record.figure);
    EXPECT_EQ(read.repeated, record.repeated);
    EXPECT_EQ(read.seed, record.seed);
    for (std::size_t r = 0; r < read.rows.size(); ++r) {
      EXPECT_EQ(read.rows[r].value, record.rows[r].value) << "row " << r + 1;
      EXPECT_EQ(read.rows[r].name, record.rows[r].name) << "row " << r + 1;
      EXPECT_EQ(read.rows[r].locked, record.rows[r].locked) << "row " << r + 1;
      EXPECT_EQ(read.rows[r].tag, record.rows[r].tag) << "row " << r + 1;
    }
  }
}

TEST(RunRecordTest, PicturesWithoutAWholeRecordSayWhy) {
  const std::string text = RecordText(SampleRecord());
  std::string broken_check = PngWithRecord(kBarePng, text);
  broken_check[60] ^= 1;  // a byte of the record's chunk
  std::string cut = PngWithRecord(kBarePng, text);
  cut.resize(cut.size() / 2);
  struct Case {
    const char* name;
    std::string picture;
    std::string reason;
  };
  const Case cases[] = {
      {"a data file", "0 0.05\r\n", "it is neither a PNG nor an SVG picture"},
      {"a PNG without a record", kBarePng, "the picture carries no run record"},
      {"an SVG without a record", "<svg></svg>", "the picture carries no run record"},
      {"a PNG whose record fails its check", broken_check,
       "the PNG file is damaged (a chunk fails its check)"},
      {"a PNG cut in its record", cut, "the PNG file is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto carried = RecordInPicture(c.picture);
    ASSERT_TRUE(std::holds_alternative<NoRecord>(carried));
    EXPECT_EQ(std::get<NoRecord>(carried).reason, c.reason);
  }
}

// A picture cut short while it was written is refused, its record read or not.
TEST(RunRecordTest, PicturesCutShortAreRefused) {
  const std::string text = RecordText(SampleRecord());
  const std::string png = PngWithRecord(kBarePng, text);
  const std::string svg = SvgWithRecord("<svg width=\"1\">\n<g/></svg>\n", text);
  const std::string metadata_open = "<metadata id=\"cgene-run-record\">";
  struct Case {
    const char* name;
    std::string picture;
    std::string reason;  // empty: the record is read
  };
  const Case cases[] = {
      {"a PNG without its end chunk", png.substr(0, png.size() - 12), "the PNG file is cut short"},
      {"a PNG cut in its end chunk", png.substr(0, png.size() - 1), "the PNG file is cut short"},
      {"an SVG without its close", svg.substr(0, svg.find("</svg>")), "the SVG file is cut short"},
      {"an SVG cut in a tag", svg.substr(0, svg.find("<g/>") + 2), "the SVG file is cut short"},
      {"an SVG whose record is not closed", "<svg>" + metadata_open + "{}</svg>",
       "the SVG file is damaged (its run record is not closed)"},
      {"an SVG with blanks after its close", svg + " \t\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto carried = RecordInPicture(c.picture);
    if (c.reason.empty()) {
      ASSERT_TRUE(std::holds_alternative<std::string>(carried))
          << std::get<NoRecord>(carried).reason;
      EXPECT_EQ(std::get<std::string>(carried), text);
    } else {
      ASSERT_TRUE(std::holds_alternative<NoRecord>(carried));
      EXPECT_EQ(std::get<NoRecord>(carried).reason, c.reason);
    }
  }
}

TEST(RunRecordTest, DamagedRecordsAreNamed) {
  std::string text = RecordText(SampleRecord());
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"JSON cut short", "{", "it is not a run record"},
      {"a record with its figure only", "{\"figure\": 3}", "it is not a run record"},
      {"a figure past the catalogue", replaced("\"figure\":11", "\"figure\":31"),
       "\"figure\" is not a figure code from 0 to 30"},
      {"a repeat that is a number", replaced("\"repeated\":true", "\"repeated\":1"),
       "\"repeated\" is not true or false"},
      {"31 rows", replaced("\"rows\":[", "\"rows\":[{},"),
       "\"rows\" does not hold the 30 rows of the sheet"},
      {"an escape cut short", replaced("%FF", "%F"),
       "row 1: \"value\" is not a text with whole %XX escapes"},
      {"a negative seed", replaced("\"seed\":", "\"seed\":-"), "\"seed\" is not a seed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = ParseRecord(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

// A record with a sweep: a grid after an edit of typed bytes, with the seed of its runs.
RunRecord SweepRecord() {
  RunRecord record = SampleRecord();
  record.sweep = RecordedSweep{
      SweepPlan{11, {{3, "0,3\xff%"}}, {{1, {"100", "200"}}, {5, {"0", "0.005", "0.01"}}}}, 7,
      std::nullopt};
  return record;
}

// The same sweep cancelled after its runs 1, 2 and 4 of 6.
RunRecord CancelledSweepRecord() {
  RunRecord record = SweepRecord();
  record.sweep->done = {{0, 1, 3}};
  return record;
}

// The sweep shown comes with the record of the last run, and goes with the next run.
TEST(RunRecordTest, TheSweepShownIsRecordedUntilTheNextRun) {
  RecordingMessages messages;
  Workbench workbench(messages, Drawing::kLeftOut);
  workbench.TypeOutputFileName("");
  workbench.SelectFigure(11);
  auto sweep = std::make_shared<SweepResult>();
  sweep->plan = SweepRecord().sweep->plan;
  sweep->seed = 7;
  workbench.ShowSweep(sweep);
  EXPECT_EQ(RecordOfLastRun(workbench)->sweep, SweepRecord().sweep);
  workbench.RunSimulation();
  EXPECT_FALSE(RecordOfLastRun(workbench)->sweep);
}

// A cancelled sweep's record tells the runs it finished, numbered as its table numbers them,
// and reads back with them; a whole sweep's tells none, as before records told them.
TEST(RunRecordTest, ACancelledSweepRecordsTheRunsDone) {
  RecordingMessages messages;
  Workbench workbench(messages, Drawing::kLeftOut);
  workbench.TypeOutputFileName("");
  workbench.SelectFigure(11);
  auto sweep = std::make_shared<SweepResult>();
  sweep->plan = SweepRecord().sweep->plan;
  sweep->seed = 7;
  sweep->runs.resize(6);
  for (const std::size_t k : {0, 1, 3}) sweep->runs[k].finished = true;
  sweep->cancelled = true;
  workbench.ShowSweep(sweep);
  const RunRecord record = *RecordOfLastRun(workbench);
  EXPECT_EQ(record.sweep, CancelledSweepRecord().sweep);
  const std::string text = RecordText(record);
  EXPECT_NE(text.find("\"done\":[1,2,4]"), std::string::npos) << text;
  const auto back = ParseRecord(text);
  ASSERT_TRUE(std::holds_alternative<RunRecord>(back)) << std::get<std::string>(back);
  EXPECT_EQ(std::get<RunRecord>(back).sweep, record.sweep);
  EXPECT_EQ(record.sweep->done, (std::vector<std::size_t>{0, 1, 3}));

  EXPECT_EQ(RecordText(SweepRecord()).find("done"), std::string::npos);
  EXPECT_EQ(SweepRecord().sweep->done, std::nullopt) << "every run of the plan";
}

// A sweep is read back as written, its texts byte for byte; a record made before there were
// sweeps reads as one without.
TEST(RunRecordTest, ASweepComesBackAndAnOldRecordHasNone) {
  const RunRecord record = SweepRecord();
  const std::string text = RecordText(record);
  for (const char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "not printable ASCII: " << text;
  const auto back = ParseRecord(text);
  ASSERT_TRUE(std::holds_alternative<RunRecord>(back)) << std::get<std::string>(back);
  EXPECT_EQ(std::get<RunRecord>(back).sweep, record.sweep);
  EXPECT_EQ(std::get<RunRecord>(back).rows[0].value, record.rows[0].value);

  RecordedSweep without_seed = *record.sweep;
  without_seed.seed.reset();
  RunRecord unseeded = record;
  unseeded.sweep = without_seed;
  EXPECT_EQ(std::get<RunRecord>(ParseRecord(RecordText(unseeded))).sweep, without_seed);

  const std::string old = RecordText(SampleRecord());
  EXPECT_EQ(old.find("sweep"), std::string::npos);
  const auto old_back = ParseRecord(old);
  ASSERT_TRUE(std::holds_alternative<RunRecord>(old_back));
  EXPECT_FALSE(std::get<RunRecord>(old_back).sweep);
}

// A sweep that is damaged, that could not run or that passes a sweep's bounds is refused, and
// the line says why.
TEST(RunRecordTest, DamagedOrUnrunnableSweepsAreRefused) {
  const std::string text = RecordText(SweepRecord());
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    const std::size_t at = changed.find(from);
    if (at == std::string::npos) ADD_FAILURE() << from << " is not in " << text;
    return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
  };
  // Values of a row, "0" to count - 1, as the record writes them.
  const auto values = [](int count) {
    std::string list;
    for (int v = 0; v < count; ++v) list += (v == 0 ? "\"" : ",\"") + std::to_string(v) + "\"";
    return list;
  };
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  const std::string edits = "\"edits\":[{\"row\":3,\"text\":\"0,3%FF%25\"}]";
  const std::string rows = "\"rows\":[{\"row\":1,\"values\":[\"100\",\"200\"]},";
  const Case cases[] = {
      {"a sweep that is a number", replaced("\"sweep\":{", "\"sweep\":7,\"x\":{"),
       "\"sweep\" is not a sweep"},
      {"no figure", replaced("\"figure\":11," + rows, rows),
       "the sweep: \"figure\" is not a figure code from 0 to 30"},
      {"edits that are no list", replaced(edits, "\"edits\":{}"),
       "the sweep: \"edits\" is not a list of edits"},
      {"an edit past the sheet", replaced("{\"row\":3,", "{\"row\":31,"),
       "the sweep: edit 1: \"row\" is not a row from 1 to 30"},
      {"an edit's escape cut short", replaced("%FF%25", "%FF%2"),
       "the sweep: edit 1: \"text\" is not a text with whole %XX escapes"},
      {"a swept row that is a text", replaced("{\"row\":5,", "{\"row\":\"5\","),
       "the sweep: swept row 2: \"row\" is not a row from 1 to 30"},
      {"a value that is a number", replaced("\"0.005\"", "0.005"),
       "the sweep: swept row 2: value 2 is not a text with whole %XX escapes"},
      {"a locked row swept", replaced("{\"row\":5,", "{\"row\":4,"),
       "the sweep: row 4 is locked in Fig. II 3-4 and cannot be swept"},
      {"a swept row edited", replaced("{\"row\":3,", "{\"row\":5,"),
       "the sweep: row 5 is both swept and edited"},
      {"no swept row",
       replaced(rows + "{\"row\":5,\"values\":[\"0\",\"0.005\",\"0.01\"]}]", "\"rows\":[]"),
       "the sweep: a sweep needs a row to sweep, or seeds of replicates"},
      {"three swept rows", replaced(rows, rows + "{\"row\":7,\"values\":[\"1\"]},"),
       "the sweep: a sweep varies one row or two, not more"},
      {"more edits than a sweep may type",
       replaced(
           edits, "\"edits\":[" +
                      [] {
                        std::string many;
                        for (std::size_t e = 0; e <= kMaxSweepEdits; ++e) {
                          many += (e == 0 ? "" : ",") + std::string("{\"row\":3,\"text\":\"1\"}");
                        }
                        return many;
                      }() +
                      "]"),
       "the sweep: a sweep types at most 10000 edits before each run"},
      {"more values than runs", replaced("\"100\",\"200\"", values(10001)),
       "the sweep: swept row 1 has more than the 10000 values a sweep may have"},
      {"more runs than a sweep may have", replaced("\"100\",\"200\"", values(3334)),
       "the sweep: a sweep of 10002 runs is more than the 10000 a sweep may have"},
      {"a seed past 32 bits", replaced("\"seed\":7}", "\"seed\":4294967296}"),
       "the sweep: \"seed\" is not a seed"},
      // Its values are read as --sweep reads them: finite numbers written out in full.
      {"a value not a number", replaced("\"0.005\"", "\"nan\""),
       "the sweep: the sweep value \"nan\" is not a number"},
      {"an infinite value", replaced("\"0.005\"", "\"inf\""),
       "the sweep: the sweep value \"inf\" is not a number"},
      {"a value past the doubles", replaced("\"0.005\"", "\"1e999\""),
       "the sweep: the sweep value \"1e999\" is not a number"},
      {"a value with a blank", replaced("\"0.005\"", "\" 0.005\""),
       "the sweep: the sweep value \" 0.005\" is not a number"},
      {"a value with a line feed and an escape sequence", replaced("\"0.005\"", "\"0%0A%1B[2J\""),
       "the sweep: the sweep value \"0\\n\\x1B[2J\" is not a number"},
      {"a sweep of another figure than the last run's",
       replaced("\"figure\":11," + rows, "\"figure\":12," + rows),
       "the sweep: it sweeps Fig. II 5-1 A, not the Fig. II 3-4 of the last run"},
  };
  const std::string cancelled = RecordText(CancelledSweepRecord());
  const std::string done_wrong =
      "the sweep: \"done\" is not a list of the numbers of its runs from 1 to 6, each once and "
      "in order";
  const auto done_as = [&](const std::string& done) {
    const std::string recorded = "\"done\":[1,2,4]";
    std::string changed = cancelled;
    return changed.replace(changed.find(recorded), recorded.size(), "\"done\":" + done);
  };
  const Case done_cases[] = {
      {"runs done that are no list", done_as("4"), done_wrong},
      {"a run numbered from 0", done_as("[0,1]"), done_wrong},
      {"a run past the plan's", done_as("[1,7]"), done_wrong},
      {"runs out of order", done_as("[2,1]"), done_wrong},
      {"a run done twice", done_as("[1,1]"), done_wrong},
      {"a run that is a text", done_as("[\"1\"]"), done_wrong},
  };
  for (const Case& c : done_cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = ParseRecord(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = ParseRecord(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

// A figure button's run records no repeat; the replay of a repeat runs the recorded rows.
TEST(RunRecordTest, ReplayRunsTheRecordedSheet) {
  testing::TempDir dir;
  RecordingMessages messages;
  Workbench original(messages);
  original.TypeOutputFileName(dir.Path("original.txt"));
  original.SelectFigure(0);
  EXPECT_FALSE(RecordOfLastRun(original)->repeated);
  original.TypeValue(3, "2");
  original.LeaveValueBox(3);
  original.RunSimulation();
  original.TypeValue(3, "4");  // typed after the run: not part of what was drawn
  const RunRecord record = *RecordOfLastRun(original);

  Workbench replayed(messages);
  replayed.TypeOutputFileName(dir.Path("replayed.txt"));
  Replay(replayed, record);
  EXPECT_EQ(testing::ReadFile(dir.Path("replayed.txt")),
            testing::ReadFile(dir.Path("original.txt")));
  EXPECT_EQ(replayed.State().Row(3).value, "2");
  EXPECT_EQ(replayed.Plot().Shapes().size(), original.Plot().Shapes().size());
}

}  // namespace
}  // namespace cgene
