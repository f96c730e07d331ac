// The tidy table of a run: a row for every line of the data file, with the curve and caption
// the point readout gives it and a series for each marker and curve, the kept run first, and
// the points so far of a run cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "run/message_sink.h"
#include "run/run_progress.h"
#include "tests/support/csv_reader.h"
#include "tests/support/data_lines.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

using testing::CsvRecord;
using testing::ReadCsv;

const CsvRecord kHeader{"figure", "run", "series", "curve", "caption", "marker", "x", "y"};
constexpr std::size_t kSeries = 2, kCurve = 3, kCaption = 4, kMarker = 5, kX = 6, kY = 7;

// A workbench that logs its points and keeps its data file's lines in memory.
struct LoggingBench {
  explicit LoggingBench(char decimal_mark = '.')
      : workbench(messages, Drawing::kKept, decimal_mark) {
    workbench.LogPoints();
    workbench.Seeds().fixed = 7;
    workbench.TypeOutputFileName("memory");
    workbench.KeepDataInMemory(data);
  }
  void Run(int code, const std::vector<RowEdit>& edits = {}) {
    workbench.SelectFigure(static_cast<std::int16_t>(code));
    for (const RowEdit& edit : edits) {
      workbench.TypeValue(edit.row, edit.text);
      workbench.LeaveValueBox(edit.row);
    }
    if (!edits.empty()) workbench.RunSimulation();
  }
  std::vector<CsvRecord> Rows() const {
    std::vector<CsvRecord> rows = ReadCsv(TidyTableOf(workbench));
    EXPECT_FALSE(rows.empty());
    if (!rows.empty()) {
      EXPECT_EQ(rows.front(), kHeader);
      rows.erase(rows.begin());
    }
    return rows;
  }

  RecordingMessages messages;
  std::string data;
  Workbench workbench;
};

std::string LineOf(const CsvRecord& row) {
  return row[kX] + " " + row[kY];
}

// The series of a run name its (marker, curve) pairs one to one, numbered from 1 in the order
// each pair is first drawn.
void ExpectSeriesNameEachMarkerAndCurve(const std::vector<CsvRecord>& rows, int code) {
  std::map<std::pair<std::string, std::string>, std::string> series_of_pair;
  std::map<std::string, std::pair<std::string, std::string>> pair_of_series;
  for (const CsvRecord& row : rows) {
    const std::pair<std::string, std::string> pair{row[kMarker], row[kCurve]};
    const auto [named, first] = series_of_pair.emplace(pair, row[kSeries]);
    if (first) {
      ASSERT_EQ(row[kSeries], std::to_string(series_of_pair.size())) << "figure " << code;
    }
    ASSERT_EQ(named->second, row[kSeries]) << "figure " << code << ": " << LineOf(row);
    ASSERT_EQ(pair_of_series.emplace(row[kSeries], pair).first->second, pair)
        << "figure " << code << ": series " << row[kSeries];
  }
}

// In every figure the table holds the data file's lines in order, and each marker the drawing
// keeps, which the readout reads, is one of its rows, in order, with the same curve and caption;
// its series name each marker and curve once.
TEST(TidyTableTest, EveryFigureHoldsItsDataFileAndItsReadoutsCurves) {
  for (int code = 0; code < kFigureCount; ++code) {
    LoggingBench bench;
    bench.Run(code);
    const std::vector<CsvRecord> rows = bench.Rows();
    const std::vector<std::string> lines = testing::DataLines(bench.data);
    ASSERT_EQ(rows.size(), lines.size()) << "figure " << code;
    const std::string figure(FigureCaption(code));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].size(), kHeader.size()) << "figure " << code << " row " << i;
      ASSERT_EQ(LineOf(rows[i]), lines[i]) << "figure " << code << " row " << i;
      ASSERT_EQ(rows[i][0], figure);
      ASSERT_EQ(rows[i][1], "drawn");
    }
    ExpectSeriesNameEachMarkerAndCurve(rows, code);

    const DisplayList& plot = bench.workbench.Plot();
    const std::vector<std::string>& captions = plot.CurveNames();
    ASSERT_EQ(captions.size(), plot.Curves().Curves().size()) << "figure " << code;
    std::size_t next = 0;
    for (const KeptMarker& marker : plot.Markers()) {
      char text[kMaxPointText];
      const std::string line(text, WritePointText(text, marker.a, marker.b));
      const CurveName& curve = plot.Curves().Curves()[marker.curve];
      const CsvRecord expected{std::to_string(curve.number), captions[marker.curve],
                               std::string(1, curve.marker)};
      while (next < rows.size() &&
             (LineOf(rows[next]) != line ||
              !std::equal(expected.begin(), expected.end(), rows[next].begin() + kCurve))) {
        ++next;
      }
      ASSERT_LT(next, rows.size()) << "figure " << code << ": " << line << " of curve "
                                   << curve.marker << curve.number << " " << captions[marker.curve];
      ++next;
    }
  }
}

// Curves drawn one after another take the figure's captions; a repeat prints none.
TEST(TidyTableTest, CaptionsNameTheCurvesOfAFigureButtonOnly) {
  LoggingBench bench;
  bench.Run(*FindFigure("I 2-1"));
  const std::vector<CsvRecord> drawn = bench.Rows();
  EXPECT_EQ(drawn.front()[kCaption], "S=.025");
  EXPECT_EQ(drawn.back()[kCaption], "S=.003333");
  bench.workbench.RunSimulation();
  for (const CsvRecord& row : bench.Rows()) ASSERT_EQ(row[kCaption], "") << LineOf(row);
}

TEST(TidyTableTest, FieldsAreQuotedAsTheCsvRulesAsk) {
  struct Case {
    std::string field, written;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"lf\n", "\"lf\n\""},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.written) << "field=" << c.field;
  }
}

// Under a comma decimal mark the numbers are quoted and read back as the data file's texts.
TEST(TidyTableTest, ACommaDecimalMarkIsQuoted) {
  LoggingBench bench(',');
  bench.Run(*FindFigure("I 2-1"));
  const std::string table = TidyTableOf(bench.workbench);
  EXPECT_NE(table.find(",0,\"0,05\"\r\n"), std::string::npos);
  const std::vector<CsvRecord> rows = bench.Rows();
  const std::vector<std::string> lines = testing::DataLines(bench.data);
  ASSERT_EQ(rows.size(), lines.size());
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(LineOf(rows[i]), lines[i]);
}

// The kept run comes first where the plot draws it beneath the run, and is left out where the
// plot hides it.
TEST(TidyTableTest, TheKeptRunComesFirstWhereItIsDrawn) {
  LoggingBench bench;
  bench.Run(*FindFigure("II 5-1 A"));
  const std::size_t kept_rows = bench.Rows().size();
  bench.workbench.KeepRun();
  bench.Run(*FindFigure("II 5-1 B"));
  const std::vector<CsvRecord> rows = bench.Rows();
  ASSERT_GT(rows.size(), kept_rows);
  EXPECT_EQ(rows[0][0], "Fig. II 5-1 A");
  EXPECT_EQ(rows[0][1], "kept");
  EXPECT_EQ(rows[kept_rows - 1][1], "kept");
  EXPECT_EQ(rows[kept_rows][0], "Fig. II 5-1 B");
  EXPECT_EQ(rows[kept_rows][1], "drawn");

  bench.Run(*FindFigure("IV 2-2"));
  const std::vector<CsvRecord> hidden = bench.Rows();
  ASSERT_FALSE(hidden.empty());
  EXPECT_TRUE(std::all_of(hidden.begin(), hidden.end(),
                          [](const CsvRecord& row) { return row[1] == "drawn"; }));
}

// Cancels a run at its first report of progress.
class CancelAtOnce final : public RunProgress {
 public:
  bool Continue(double) override { return false; }
};

// A run stopped by a fault or cancelled keeps the points plotted so far, as its data file does.
TEST(TidyTableTest, ARunCutShortKeepsItsPointsSoFar) {
  LoggingBench faulted;
  faulted.Run(*FindFigure("II 5-1 A"), {{1, "2000"}, {2, "1000"}, {6, "0.999"}, {8, "10"}});
  ASSERT_EQ(faulted.messages.texts.back(), "ERROR: arithmetic overflow; the run was stopped.");
  EXPECT_EQ(faulted.Rows().size(), testing::DataLines(faulted.data).size());
  EXPECT_EQ(faulted.Rows().size(), 1u);

  LoggingBench cancelled;
  CancelAtOnce cancel;
  cancelled.workbench.SetProgress(&cancel);
  cancelled.Run(*FindFigure("I 2-1"), {{1, "20000"}});
  ASSERT_EQ(cancelled.messages.texts.back(), kCancelledMessage);
  const std::vector<CsvRecord> rows = cancelled.Rows();
  const std::vector<std::string> lines = testing::DataLines(cancelled.data);
  ASSERT_EQ(rows.size(), lines.size());
  EXPECT_EQ(rows.size(), kPointsPerProgress);
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(LineOf(rows[i]), lines[i]);
}

}  // namespace
}  // namespace cgene
