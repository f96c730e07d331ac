/*
 * Boils each run of a sweep down to one point per series and writes those points as CSV. Two
 * routes build the same SweepSummary: SummariseRun reads finished runs in memory, and
 * SummariseRunOfTable walks the rows of a parsed tidy table. Both feed a SeriesPick with indexes,
 * then look up the picked index in the points or rows it came from. Each picked point carries its
 * texts beside its numbers, so SummaryTable prints the texts as they are and uses the numbers for
 * the replicate rows, added when a swept column is the seed.
 */
#include "workbench/sweep/sweep_summary.h"

#include <algorithm>
#include <array>
#include <utility>

#include "sheet/number_text.h"
#include "workbench/sweep/replicate_bands.h"
#include "workbench/table/tidy_columns.h"
#include "workbench/table/tidy_table.h"

namespace cgene {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The length comes from the end that WriteGeneral returns, so the buffer needs no terminating
// zero.
std::string Written(double value, char decimal_mark) {
  std::array<char, kMaxGeneralLength> text{};
  const char* const end = WriteGeneral(text.data(), value, decimal_mark);
  return std::string(text.data(), static_cast<std::size_t>(end - text.data()));
}

// One pass over the log hands each point to the pick of its curve, so points of several curves may
// be interleaved. A second pass over the curves then builds the series in curve order.
RunSummary SummariseRun(std::vector<std::string> swept_values, const RunPoints& points,
                        const SummaryStatistic& statistic, char decimal_mark) {
  const auto& curves = points.log.Curves().Curves();
  const auto& logged = points.log.Points();
  // One pick per curve, indexed by the curve number that each logged point carries. That number
  // must be below curves.size(), as it is used unchecked.
  std::vector<SeriesPick> picks(curves.size(), SeriesPick(statistic));
  // The statistic reads what the table shows (AsWritten), so that a y written as "0.5" is
  // never above a level of 0.5.
  const bool reads_y = statistic.kind != StatisticKind::kEnd;
  for (std::size_t i = 0; i < logged.size(); ++i) {
    // The index given is the point's place in the whole log, not within its curve, so what Picked
    // returns can index logged directly. For the end statistic 0 stands in for y, which spares
    // converting every point.
    picks[logged[i].curve].Add(i, reads_y ? AsWritten(logged[i].b) : 0);
  }
  RunSummary run{std::move(swept_values), {}};
  // A curve that logged no points still gets its series, with no point set, so numbering follows
  // the curves: index 0 is series 1.
  for (std::size_t c = 0; c < curves.size(); ++c) {
    SeriesSummary series;
    series.series = c + 1;
    // A marker of '\0' leaves the text empty; building a string from it would give one zero
    // character instead.
    if (curves[c].marker != '\0') series.marker = std::string(1, curves[c].marker);
    series.curve = curves[c].number;
    // There may be fewer captions than curves; the curves past the last caption keep an empty one.
    if (c < points.curve_captions.size()) series.caption = points.curve_captions[c];
    if (const auto picked = picks[c].Picked()) {
      const LoggedPoint& point = logged[*picked];
      series.point = SummaryPoint{AsWritten(point.a), AsWritten(point.b),
                                  Written(point.a, decimal_mark), Written(point.b, decimal_mark)};
    }
    run.series.push_back(std::move(series));
  }
  return run;
}

// Returns null both when no column has the name and when the first that has it holds another type
// of values. The pointer refers into columns, which must outlive it.
template <typename Values>
const Values* ColumnNamed(const TidyColumns& columns, std::string_view name) {
  const auto found = std::find_if(columns.begin(), columns.end(),
                                  [name](const TidyColumn& column) { return column.name == name; });
  return found == columns.end() ? nullptr : std::get_if<Values>(&found->values);
}

// The columns of a sweep's tidy table that its summary reads.
struct SweepColumns {
  // The pointers here borrow from the TidyColumns they were found in, so that object must stay
  // alive and unchanged while this one is used. The swept names are copies.
  const TextColumn* figure;
  const std::vector<std::int64_t>* run;
  std::vector<std::pair<std::string, const TextColumn*>> swept;
  const std::vector<std::int64_t>* curve;
  const TextColumn *caption, *marker, *x_text, *y_text;
  const std::vector<double>*x, *y;
};

// The swept columns stand between run and the first of series and curve; the texts of those
// read as numbers follow y_text, each named by its row and "_text".
std::vector<std::pair<std::string, const TextColumn*>> SweptColumnsOf(const TidyColumns& columns) {
  const auto named = [](std::string_view name) {
    return [name](const TidyColumn& column) { return column.name == name; };
  };
  // SweepColumnsOf calls this only after it has found a column named run, so stepping past it with
  // std::next is valid.
  const auto run = std::find_if(columns.begin(), columns.end(), named("run"));
  const auto end = std::find_if(run, columns.end(), [](const TidyColumn& column) {
    return column.name == "series" || column.name == "curve";
  });
  std::vector<std::pair<std::string, const TextColumn*>> swept;
  for (auto column = std::next(run); column < end; ++column) {
    const auto* texts = std::get_if<TextColumn>(&column->values);
    // A swept column read as numbers gives its texts through its companion: for a column "dose" of
    // numbers, "dose_text" is looked up, while the name kept stays "dose". A column with neither
    // is left out.
    if (texts == nullptr) texts = ColumnNamed<TextColumn>(columns, column->name + "_text");
    if (texts != nullptr) swept.emplace_back(column->name, texts);
  }
  return swept;
}

std::variant<SweepColumns, std::string> SweepColumnsOf(const TidyColumns& columns) {
  SweepColumns found{};
  // A run column that is present but not of whole numbers also gives null here, and so the same
  // refusal.
  found.run = ColumnNamed<std::vector<std::int64_t>>(columns, "run");
  if (found.run == nullptr) return "the tidy table is no sweep's: its runs are not numbered";
  // Pairs each required text column with the member it fills, so that the refusal can name the
  // first one missing in this order.
  for (const auto& [name, column] :
       {std::pair{"figure", &found.figure}, std::pair{"caption", &found.caption},
        std::pair{"marker", &found.marker}, std::pair{"x_text", &found.x_text},
        std::pair{"y_text", &found.y_text}}) {
    *column = ColumnNamed<TextColumn>(columns, name);
    if (*column == nullptr) return "the tidy table has no column " + std::string(name);
  }
  found.curve = ColumnNamed<std::vector<std::int64_t>>(columns, "curve");
  found.x = ColumnNamed<std::vector<double>>(columns, "x");
  found.y = ColumnNamed<std::vector<double>>(columns, "y");
  found.swept = SweptColumnsOf(columns);
  return found;
}

// The lookup takes two steps: Rows gives the number of the row's text and Text gives the text
// itself, so many rows can share one text.
std::string_view TextOfRow(const TextColumn& column, std::size_t row) {
  return column.Text(column.Rows()[row]);
}

// A series of a run being read from the table: its first row, and its pick so far.
struct SeriesRead {
  std::string_view marker;
  std::int64_t curve;
  // The caption of the series is read from this row.
  std::size_t first_row;
  SeriesPick pick;
};

// The summary of the run whose rows start at `row`; `row` is left at the next run's first.
RunSummary SummariseRunOfTable(const SweepColumns& table, std::size_t& row,
                               const SummaryStatistic& statistic) {
  const std::size_t rows = table.x->size();
  // A run ends where its number changes, so its rows must stand together: run numbers 1, 1, 2 make
  // two summaries, the first of two rows.
  const std::int64_t run = (*table.run)[row];
  RunSummary summary;
  for (const auto& [name, column] : table.swept) {
    // The swept values are read from the run's first row alone, as they are the same throughout a
    // run.
    summary.swept_values.emplace_back(TextOfRow(*column, row));
  }
  std::vector<SeriesRead> series;
  std::size_t current = 0;  // the series of the row before, which the next row most often is
  for (; row < rows && (*table.run)[row] == run; ++row) {
    const std::string_view marker = TextOfRow(*table.marker, row);
    const std::int64_t curve = (*table.curve)[row];
    const auto is_this = [&](const SeriesRead& read) {
      return read.marker == marker && read.curve == curve;
    };
    if (series.empty() || !is_this(series[current])) {
      const auto found = std::find_if(series.begin(), series.end(), is_this);
      // For a series not seen before, found is the end, so current becomes the old size, which is
      // the place push_back fills next. With two series known, current is 2 and the new one lands
      // at index 2.
      current = static_cast<std::size_t>(found - series.begin());
      if (found == series.end()) series.push_back({marker, curve, row, SeriesPick(statistic)});
    }
    // The index is the row in the whole table, so that the picked one can index x, y and their
    // texts below.
    series[current].pick.Add(row, (*table.y)[row]);
  }
  for (std::size_t s = 0; s < series.size(); ++s) {
    const SeriesRead& read = series[s];
    SeriesSummary out;
    out.series = s + 1;
    out.marker = read.marker;
    out.curve = read.curve;
    out.caption = TextOfRow(*table.caption, read.first_row);
    if (const auto picked = read.pick.Picked()) {
      out.point = SummaryPoint{(*table.x)[*picked], (*table.y)[*picked],
                               std::string(TextOfRow(*table.x_text, *picked)),
                               std::string(TextOfRow(*table.y_text, *picked))};
    }
    summary.series.push_back(std::move(out));
  }
  return summary;
}

// The points of one series over the replicates of one group of swept values.
struct ReplicatedSeries {
  // Points into the runs of the summary, which must not change while the groups are in use.
  const SeriesSummary* first;  // the series as its first replicate names it
  std::vector<SummaryPoint> points;
};

// Rows of runs and of replicates both pass through here, so the order of the fields must match the
// header that SummaryTable writes. The x and y come as texts, empty where there is no value; a
// text with a decimal comma needs its field written by AppendCsvField.
void AppendSummaryRow(std::string& text, const SweepSummary& summary,
                      const std::vector<std::string>& swept_values, const SeriesSummary& series,
                      std::string_view statistic, const std::string& x, const std::string& y) {
  AppendCsvField(text, summary.figure);
  text += ',';
  for (const std::string& value : swept_values) {
    AppendCsvField(text, value);
    text += ',';
  }
  text += std::to_string(series.series) + ',';
  AppendCsvField(text, series.marker);
  text += ',' + std::to_string(series.curve) + ',';
  AppendCsvField(text, series.caption);
  text += ',';
  AppendCsvField(text, statistic);
  text += ',';
  AppendCsvField(text, x);
  text += ',';
  AppendCsvField(text, y);
  text += kLineEnd;
}

// The rows of the mean and the deviation over the replicates, group by group of the other
// swept values, each group's series in the order its first replicate draws them.
void AppendReplicateRows(std::string& text, const SweepSummary& summary, std::size_t seed_column) {
  std::vector<std::pair<std::vector<std::string>, std::vector<ReplicatedSeries>>> groups;
  for (const RunSummary& run : summary.runs) {
    std::vector<std::string> values = run.swept_values;
    values[seed_column].clear();  // the row stands for every seed
    // Clearing the seed makes replicates compare equal. Only the last group is compared, so
    // replicates must follow one another: runs (0.5, seed 1), (0.5, seed 2), (1, seed 1) make two
    // groups, of two runs and of one.
    if (groups.empty() || groups.back().first != values) groups.push_back({values, {}});
    auto& group = groups.back().second;
    for (const SeriesSummary& series : run.series) {
      // Replicates are matched by marker and curve, not by series number, since two replicates may
      // first draw their series in a different order.
      auto same = std::find_if(group.begin(), group.end(), [&series](const ReplicatedSeries& s) {
        return s.first->marker == series.marker && s.first->curve == series.curve;
      });
      // The insertion may move the vector's elements, so same is taken anew from what insert
      // returns.
      if (same == group.end()) same = group.insert(group.end(), {&series, {}});
      // A replicate with no picked point adds nothing, yet its series is listed, so a series
      // without any points still gets its two rows.
      if (series.point) same->points.push_back(*series.point);
    }
  }
  const char mark = summary.decimal_mark;
  for (const auto& [values, group] : groups) {
    for (const ReplicatedSeries& series : group) {
      std::vector<double> xs, ys;
      for (const SummaryPoint& point : series.points) {
        xs.push_back(point.x);
        ys.push_back(point.y);
      }
      std::string mean_x, mean_y, sd_x, sd_y;
      // With three replicates of which one has a point, the means are that point's x and y and the
      // deviations stay empty, as a sample deviation needs two values.
      if (!xs.empty()) {
        const auto [x, x_deviation] = MeanAndDeviationOf(xs);
        const auto [y, y_deviation] = MeanAndDeviationOf(ys);
        mean_x = Written(x, mark);
        mean_y = Written(y, mark);
        if (xs.size() > 1) {
          sd_x = Written(x_deviation, mark);
          sd_y = Written(y_deviation, mark);
        }
      }
      AppendSummaryRow(text, summary, values, *series.first, "mean(" + summary.statistic + ")",
                       mean_x, mean_y);
      AppendSummaryRow(text, summary, values, *series.first, "sd(" + summary.statistic + ")", sd_x,
                       sd_y);
    }
  }
}

}  // namespace

// Unfinished runs are skipped, so a run's place in the summary can differ from its place in the
// result.
SweepSummary SummariseSweep(const SweepResult& result, const SummaryStatistic& statistic,
                            char decimal_mark) {
  SweepSummary summary{std::string(FigureCaption(result.plan.figure)),
                       SweptRowNames(result.plan),
                       StatisticName(statistic),
                       {},
                       decimal_mark};
  for (const SweepRun& run : result.runs) {
    if (!run.finished) continue;
    summary.runs.push_back(SummariseRun(SweptValuesOf(run), run.points, statistic, decimal_mark));
  }
  return summary;
}

std::variant<SweepSummary, std::string> SummariseSweepTable(std::string_view csv,
                                                            const SummaryStatistic& statistic) {
  auto read = ReadTidyTable(csv, SweptTexts::kKept);
  if (auto* refused = std::get_if<std::string>(&read)) return *std::move(refused);
  // The columns live inside read, and table points into them, so read must stay in place until the
  // summary is built.
  const TidyColumns& columns = std::get<TidyColumns>(read);
  const auto found = SweepColumnsOf(columns);
  if (const auto* refused = std::get_if<std::string>(&found)) return *refused;
  const SweepColumns& table = std::get<SweepColumns>(found);

  SweepSummary summary;
  for (const auto& [name, column] : table.swept) summary.swept_columns.push_back(name);
  summary.statistic = StatisticName(statistic);
  // A table with a header and no rows has no row 0 to read: its figure stays empty and it has no
  // runs.
  if (!table.x->empty()) summary.figure = TextOfRow(*table.figure, 0);
  // The loop has no step of its own because SummariseRunOfTable moves row on. It takes at least
  // the row it starts at, so the loop ends.
  for (std::size_t row = 0; row < table.x->size();) {
    summary.runs.push_back(SummariseRunOfTable(table, row, statistic));
  }
  // A table saved with a decimal comma writes its numbers with one.
  for (std::size_t t = 0; t < table.y_text->TextCount(); ++t) {
    // The distinct texts are searched rather than the rows. One comma in any of them settles the
    // mark; otherwise the default '.' stays.
    if (table.y_text->Text(t).find(',') != std::string_view::npos) summary.decimal_mark = ',';
  }
  return summary;
}

std::string SummaryTable(const SweepSummary& summary) {
  std::string text = "figure,";
  for (const std::string& column : summary.swept_columns) {
    AppendCsvField(text, column);
    text += ',';
  }
  text += "series,marker,curve,caption,statistic,x,y";
  text += kLineEnd;
  for (const RunSummary& run : summary.runs) {
    for (const SeriesSummary& series : run.series) {
      AppendSummaryRow(text, summary, run.swept_values, series, summary.statistic,
                       series.point ? series.point->x_text : std::string(),
                       series.point ? series.point->y_text : std::string());
    }
  }
  const auto seed =
      std::find(summary.swept_columns.begin(), summary.swept_columns.end(), kSeedColumn);
  if (seed != summary.swept_columns.end()) {
    // The seed's place among the swept columns is used as its place in each run's swept_values, so
    // the two lists must keep the same order.
    AppendReplicateRows(text, summary,
                        static_cast<std::size_t>(seed - summary.swept_columns.begin()));
  }
  return text;
}

}  // namespace cgene
