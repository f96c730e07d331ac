#include "workbench/sweep/replicate_bands.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "run/run_context.h"
#include "sheet/number_text.h"
#include "sheet/window_state.h"
#include "workbench/family_axes.h"
#include "workbench/figure_table.h"

namespace cgene {
namespace {

// The table is handed over in pieces of about this size.
constexpr std::size_t kSummaryPiece = 64 * 1024;

// The y of one point of a series in each replicate that plotted it, in the order of the seeds.
struct PointSamples {
  double a = 0;
  double plot_x = 0;
  std::vector<double> ys;
};

struct SeriesSamples {
  char marker;
  int curve;
  std::string caption;
  std::vector<PointSamples> points;
};

// The series of a group's replicates by (marker, curve), in the order the group first draws them.
class GroupSamples {
 public:
  void Add(const SweepRun& run) {
    const auto& curves = run.points.log.Curves().Curves();
    std::vector<std::size_t> of_curve(curves.size());
    for (std::size_t c = 0; c < curves.size(); ++c) of_curve[c] = SeriesOf(run, c);
    std::vector<std::size_t> next(series_.size(), 0);
    for (const LoggedPoint& point : run.points.log.Points()) {
      const std::size_t s = of_curve[point.curve];
      if (next.size() <= s) next.resize(s + 1, 0);
      std::vector<PointSamples>& points = series_[s].points;
      const std::size_t k = next[s]++;
      if (k == points.size()) {
        // x / row 1 is the place across the plot that the point was drawn at; a run of length
        // 0 plots every point at 0.
        const double plot_x = run.run_length != 0 ? point.a / run.run_length : 0;
        points.push_back({point.a, plot_x, {}});
      }
      // The y as the data file writes it: the mean of the replicates' files.
      points[k].ys.push_back(AsWritten(point.b));
    }
  }
  std::vector<SeriesSamples>& Series() { return series_; }

 private:
  std::size_t SeriesOf(const SweepRun& run, std::size_t c) {
    const CurveName name = run.points.log.Curves().Curves()[c];
    const auto [found, added] = places_.try_emplace({name.marker, name.number}, series_.size());
    if (added) {
      const auto& captions = run.points.curve_captions;
      series_.push_back({name.marker, name.number, c < captions.size() ? captions[c] : "", {}});
    }
    return found->second;
  }

  std::map<std::pair<char, int>, std::size_t> places_;
  std::vector<SeriesSamples> series_;
};

// The mean and the sample standard deviation, both summed in the order of the samples: the
// deviations from the mean, not the squares less the square of the mean, which loses the
// digits of a small spread about a large mean.
BandPoint BandOf(const PointSamples& samples) {
  const auto [mean, sd] = MeanAndDeviationOf(samples.ys);
  return {samples.a, samples.plot_x, mean, sd, samples.ys.size()};
}

std::vector<SeriesSamples> SamplesOfGroup(const SweepResult& sweep, std::size_t group) {
  GroupSamples samples;
  const std::size_t seeds = sweep.plan.seeds.size();
  for (std::size_t s = 0; s < seeds; ++s) {
    const std::size_t k = group * seeds + s;
    if (k < sweep.runs.size() && sweep.runs[k].finished) samples.Add(sweep.runs[k]);
  }
  return std::move(samples.Series());
}

// The swept rows' values of a group, as its first finished replicate read them.
std::vector<std::string> ValuesOfGroup(const SweepResult& sweep, std::size_t group) {
  const std::size_t seeds = sweep.plan.seeds.size();
  for (std::size_t s = 0; s < seeds; ++s) {
    const SweepRun& run = sweep.runs[group * seeds + s];
    if (run.finished) return run.used_values;
  }
  return TypedValues(sweep.plan, group * seeds);
}

void AddSummaryRows(std::string& text, const std::string& start, const BandPoint& point,
                    char decimal_mark) {
  const std::pair<std::string_view, double> statistics[] = {
      {"mean", point.mean}, {"sd", point.sd}, {"n", static_cast<double>(point.replicates)}};
  for (const auto& [statistic, value] : statistics) {
    text += start;
    text += statistic;
    text += ',';
    AppendCsvField(text, FormatGeneral(point.a, decimal_mark));
    text += ',';
    AppendCsvField(text, FormatGeneral(value, decimal_mark));
    text += "\r\n";
  }
}

// Where the frame of a group's runs (0 to 1 across and up) stands on the sweep's axes: the
// replicates of a group share their axes, which the family's may hold with others.
struct GroupFrame {
  std::optional<AxisSpan> own_x, own_y;
  const FamilyAxes* family;

  double X(double unit) const {
    return own_x && family->x ? OnFamilySpan(unit, *own_x, *family->x) : unit;
  }
  double Y(double unit) const {
    return own_y && family->y ? OnFamilySpan(unit, *own_y, *family->y) : unit;
  }
};

GroupFrame FrameOfGroup(const SweepResult& sweep, std::size_t group) {
  const std::size_t seeds = sweep.plan.seeds.size();
  for (std::size_t s = 0; s < seeds; ++s) {
    const std::size_t k = group * seeds + s;
    if (k < sweep.runs.size() && sweep.runs[k].finished) {
      return {XSpanOf(sweep.runs[k].labels), YSpanOf(sweep.runs[k].labels), &sweep.axes};
    }
  }
  return {std::nullopt, std::nullopt, &sweep.axes};
}

}  // namespace

std::size_t ReplicateGroups(const SweepPlan& plan) {
  return plan.seeds.empty() ? 0 : RunCount(plan) / plan.seeds.size();
}

MeanAndDeviation MeanAndDeviationOf(std::span<const double> values) {
  double sum = 0;
  for (const double value : values) sum += value;
  const auto n = static_cast<double>(values.size());
  MeanAndDeviation of{sum / n, 0};
  if (values.size() < 2) return of;
  double squares = 0;
  for (const double value : values) squares += (value - of.mean) * (value - of.mean);
  of.sd = std::sqrt(squares / (n - 1));
  return of;
}

std::vector<ReplicateSeries> ReplicateBands(const SweepResult& sweep) {
  std::vector<ReplicateSeries> bands;
  for (std::size_t group = 0; group < ReplicateGroups(sweep.plan); ++group) {
    std::vector<SeriesSamples> series = SamplesOfGroup(sweep, group);
    for (std::size_t s = 0; s < series.size(); ++s) {
      ReplicateSeries band{group, s + 1, series[s].marker, series[s].curve, series[s].caption, {}};
      for (const PointSamples& samples : series[s].points) band.points.push_back(BandOf(samples));
      bands.push_back(std::move(band));
    }
  }
  return bands;
}

std::vector<DisplayList> BandDrawings(const SweepResult& sweep, float width, float height) {
  std::vector<DisplayList> drawings(ReplicateGroups(sweep.plan));
  for (DisplayList& drawing : drawings) drawing.SetSize(width, height);
  const auto f = [](double v) { return static_cast<float>(v); };
  for (const ReplicateSeries& band : ReplicateBands(sweep)) {
    DisplayList& drawing = drawings[band.group];
    const GroupFrame frame = FrameOfGroup(sweep, band.group);
    const auto place = [&](double x, double y) {
      return PlaceOnPlot(frame.X(x), frame.Y(y), width, height);
    };
    for (std::size_t k = 0; k < band.points.size(); ++k) {
      const BandPoint& point = band.points[k];
      const PlotPlace mean = place(point.plot_x, point.mean);
      const PlotPlace low = place(point.plot_x, point.mean - point.sd);
      const PlotPlace high = place(point.plot_x, point.mean + point.sd);
      if (point.sd > 0) drawing.Line(f(low.x), f(low.y), f(high.x), f(high.y));
      if (k == 0) continue;
      const BandPoint& before = band.points[k - 1];
      const PlotPlace from = place(before.plot_x, before.mean);
      drawing.Line(f(from.x), f(from.y), f(mean.x), f(mean.y));
    }
  }
  return drawings;
}

void WriteReplicateSummary(const SweepResult& sweep, TableWriter write, char decimal_mark) {
  const SweepPlan& plan = sweep.plan;
  WindowState sheet;
  ApplyFigureSetup(sheet, plan.figure);
  std::string text = "figure,";
  for (const SweptRow& swept : plan.rows) {
    AppendCsvField(text, sheet.Row(swept.row).name);
    text += ',';
  }
  text += "seed,series,marker,curve,caption,statistic,x,y\r\n";
  std::vector<std::string> starts(ReplicateGroups(plan));
  for (std::size_t group = 0; group < starts.size(); ++group) {
    AppendCsvField(starts[group], FigureCaption(plan.figure));
    starts[group] += ',';
    for (const std::string& value : ValuesOfGroup(sweep, group)) {
      AppendCsvField(starts[group], value);
      starts[group] += ',';
    }
    starts[group] += ',';  // the seed's column: these rows stand for every seed
  }
  for (const ReplicateSeries& band : ReplicateBands(sweep)) {
    std::string start = starts[band.group] + std::to_string(band.series) + ',';
    if (band.marker != '\0') start += band.marker;
    start += ',' + std::to_string(band.curve) + ',';
    AppendCsvField(start, band.caption);
    start += ',';
    for (const BandPoint& point : band.points) {
      AddSummaryRows(text, start, point, decimal_mark);
      if (text.size() >= kSummaryPiece) write(std::exchange(text, {}));
    }
  }
  write(text);
}

}  // namespace cgene
