// The tidy table as columns: read from its CSV, or made from a run's points, which must give
// what reading the run's table gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/message_sink.h"
#include "sheet/number_text.h"
#include "workbench/figure_table.h"
#include "workbench/table/tidy_columns.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

// The columns in a line: each as its name, a letter for its kind (d for numbers, i for whole
// numbers, t for texts) and its values.
std::string Shown(const TidyColumns& columns) {
  std::string shown;
  for (const TidyColumn& column : columns) {
    shown += (shown.empty() ? "" : " ") + column.name;
    if (const auto* numbers = std::get_if<std::vector<double>>(&column.values)) {
      shown += ":d";
      for (const double x : *numbers) shown += " " + FormatGeneral(x);
    } else if (const auto* whole = std::get_if<std::vector<std::int64_t>>(&column.values)) {
      shown += ":i";
      for (const std::int64_t n : *whole) shown += " " + std::to_string(n);
    } else {
      const auto& texts = std::get<TextColumn>(column.values);
      shown += ":t";
      for (const std::size_t row : texts.Rows()) shown += " [" + std::string(texts.Text(row)) + "]";
    }
  }
  return shown;
}

std::string ShownRead(std::string_view csv) {
  const auto read = ReadTidyTable(csv);
  if (const auto* why = std::get_if<std::string>(&read)) return "refused: " + *why;
  return Shown(std::get<TidyColumns>(read));
}

TEST(TidyColumnsTest, ATableIsReadIntoItsColumns) {
  const struct {
    const char* what;
    std::string_view csv;
    const char* columns;
  } cases[] = {
      {"a sweep's runs, swept rows and series are numbers",
       "figure,run,S,series,curve,caption,marker,x,y\r\n"
       "Fig. I 2-1,1,0.1,1,1,,+,0,0.5\r\n"
       "Fig. I 2-1,2,\"0,2\",2,1,,o,1e-05,1\r\n",
       "figure:t [Fig. I 2-1] [Fig. I 2-1] run:i 1 2 S:d 0.1 0.2 series:i 1 2 curve:i 1 1 "
       "caption:t [] [] "
       "marker:t [+] [o] x:d 0 1e-05 y:d 0.5 1 x_text:t [0] [1e-05] y_text:t [0.5] [1]"},
      {"a swept row before curve, in a table without series, is text where one value is",
       "run,S,T,curve,x,y\r\n1,0.1,big,1,0,0\r\n",
       "run:i 1 S:d 0.1 T:t [big] curve:i 1 x:d 0 y:d 0 x_text:t [0] y_text:t [0]"},
      {"a single run's are names, and one name makes every run a text",
       "run,curve,x,y\n1,1,0,0\nkept,2,0,0\n",
       "run:t [1] [kept] curve:i 1 2 x:d 0 0 y:d 0 0 x_text:t [0] [0] y_text:t [0] [0]"},
      {"a decimal comma, quotes and a byte-order mark",
       "\xEF\xBB\xBFrun,curve,caption,x,y\r\ndrawn,-3,\"say \"\"C\"\", twice\",\"0,25\",-inf\r\n",
       "run:t [drawn] curve:i -3 caption:t [say \"C\", twice] x:d 0.25 y:d -inf x_text:t [0,25] "
       "y_text:t [-inf]"},
      {"no rows: no run is a number", "x,y,run,curve\r\n",
       "x:d y:d run:t curve:i x_text:t y_text:t"},
      {"an x that is no number", "run,curve,x,y\r\ndrawn,1,1.5.2,3\r\n",
       "refused: the x \"1.5.2\" of row 2 is not a number"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownRead(c.csv), c.columns) << c.what;
}

// A run of every figure at its defaults: the columns of its points are those of its table read.
TEST(TidyColumnsTest, EveryFiguresPointsGiveTheColumnsOfItsTable) {
  for (int code = 0; code < kFigureCount; ++code) {
    RecordingMessages messages;
    Workbench workbench(messages, Drawing::kLeftOut);
    workbench.LogPoints();
    workbench.TypeOutputFileName({});
    workbench.Seeds().fixed = 7;
    workbench.SelectFigure(static_cast<std::int16_t>(code));
    const RunPoints& points = workbench.LastPoints();
    ASSERT_FALSE(points.log.Points().empty()) << "figure " << code;
    TidyTable table;
    table.AddRun(FigureCaption(code), kDrawnRun, {}, points);
    const auto read = ReadTidyTable(table.Text());
    ASSERT_TRUE(std::holds_alternative<TidyColumns>(read)) << "figure " << code;
    EXPECT_EQ(ColumnsOfDrawnRun(FigureCaption(code), points), std::get<TidyColumns>(read))
        << "figure " << code;
  }
}

}  // namespace
}  // namespace cgene
