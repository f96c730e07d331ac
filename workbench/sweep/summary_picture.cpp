#include "workbench/sweep/summary_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "sheet/number_text.h"
#include "sheet/strict_number.h"
#include "workbench/table/tidy_table.h"

namespace cgene {
namespace {

using Anchor = SummaryPicture::Anchor;

constexpr Rgb kBlack{0, 0, 0};
// The room about the plot's frame, in twips: the ticks' numbers left of it and below it, the
// title above it.
constexpr float kLeftRoom = 1100, kRightRoom = 300, kTopRoom = 550, kBottomRoom = 750;
constexpr float kTick = 80, kCross = 60;
constexpr float kTextHeight = 120;  // about half a line: from a text's baseline to its middle
constexpr int kMostTicks = 8;
constexpr std::size_t kBarStops = 32;

// A number to six significant digits, as a colour bar's end shows it.
std::string ShortNumber(double value) {
  if (value == 0 || !std::isfinite(value)) return FormatGeneral(value);
  const double scale = std::pow(10.0, 5 - std::floor(std::log10(std::abs(value))));
  return FormatGeneral(std::nearbyint(value * scale) / scale);
}

// A swept value as a number: its text as the box kept it, with a point or a decimal comma.
std::optional<double> NumberOf(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return StrictDouble(text);
}

bool TakesX(std::string_view statistic) {
  return statistic.starts_with("first-");
}

// The statistic that the picture draws of a series, none where no point was picked.
std::optional<double> StatisticShown(const SeriesSummary& series, bool takes_x) {
  if (!series.point) return std::nullopt;
  const double value = takes_x ? series.point->x : series.point->y;
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// An axis from low to high, on a log scale or evenly.
struct Axis {
  double low = 0, high = 1;
  bool logarithmic = false;

  double Fraction(double value) const {
    if (logarithmic) {
      return (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low));
    }
    return (value - low) / (high - low);
  }
};

// An axis over the values, on a log scale when they are all positive and span two decades at
// least, as a logarithmic sweep does; a single value stands in the middle.
Axis AxisOver(const std::vector<double>& values, bool may_be_logarithmic) {
  if (values.empty()) return {};
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  Axis axis{*low, *high, may_be_logarithmic && *low > 0 && *high / *low >= 100};
  if (axis.low == axis.high) {
    const double half = axis.low == 0 ? 1 : std::abs(axis.low) / 2;
    axis.low -= half;
    axis.high += half;
    axis.logarithmic = false;
  }
  return axis;
}

// The ticks of an axis: the decades within it on a log scale, else round steps of 1, 2 or 5
// times a power of ten.
std::vector<double> TicksOf(const Axis& axis) {
  std::vector<double> ticks;
  if (axis.logarithmic) {
    for (double decade = std::pow(10.0, std::ceil(std::log10(axis.low)));
         decade <= axis.high * (1 + 1e-12); decade *= 10) {
      ticks.push_back(decade);
    }
    if (ticks.size() >= 2) return ticks;
    ticks.clear();
  }
  const double rough = (axis.high - axis.low) / kMostTicks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double times : {1.0, 2.0, 5.0, 10.0}) {
    step = times * power;
    if (step >= rough) break;
  }
  // Bounded, should the steps not advance at the far end of the doubles.
  for (double k = std::ceil(axis.low / step);
       k * step <= axis.high + step * 1e-9 && ticks.size() <= 2 * kMostTicks; ++k) {
    ticks.push_back(k * step == 0 ? 0 : k * step);
  }
  return ticks;
}

// The plot's frame within the drawing, in twips.
struct Frame {
  float left, top, right, bottom;

  float X(double fraction) const { return left + static_cast<float>(fraction) * (right - left); }
  float Y(double fraction) const { return bottom - static_cast<float>(fraction) * (bottom - top); }
};

class Layout {
 public:
  Layout(const SweepSummary& summary, float width, float height)
      : summary_(summary),
        width_(width),
        frame_{kLeftRoom, kTopRoom, std::max(width - kRightRoom, kLeftRoom + 1),
               std::max(height - kBottomRoom, kTopRoom + 1)},
        takes_x_(TakesX(summary.statistic)) {}

  SummaryPicture Lines();
  SummaryPicture HeatMap();

 private:
  // What the picture draws of each series: "x of first-above=0.5", "y of max".
  std::string ShownCaption() const { return (takes_x_ ? "x of " : "y of ") + summary_.statistic; }
  void AddFrame();
  void AddTitles(const std::string& title, const std::string& x_caption,
                 const std::string& y_caption);
  void AddXTicks(const Axis& axis);
  void AddYTicks(const Axis& axis);
  void AddText(float x, float y, Anchor anchor, std::string text) {
    picture_.texts.push_back({x, y, anchor, std::move(text)});
  }

  const SweepSummary& summary_;
  float width_;
  Frame frame_;
  bool takes_x_;
  SummaryPicture picture_;
};

void Layout::AddFrame() {
  const Frame& f = frame_;
  for (const auto& [x1, y1, x2, y2] :
       {std::array{f.left, f.top, f.right, f.top}, std::array{f.right, f.top, f.right, f.bottom},
        std::array{f.right, f.bottom, f.left, f.bottom},
        std::array{f.left, f.bottom, f.left, f.top}}) {
    picture_.lines.push_back({x1, y1, x2, y2, kBlack});
  }
}

void Layout::AddTitles(const std::string& title, const std::string& x_caption,
                       const std::string& y_caption) {
  AddText(width_ / 2, kTopRoom / 2, Anchor::kMiddle, summary_.figure + ": " + title);
  AddText((frame_.left + frame_.right) / 2, frame_.bottom + kBottomRoom - kTextHeight,
          Anchor::kMiddle, x_caption);
  AddText(frame_.left, frame_.top - kTextHeight, Anchor::kStart, y_caption);
}

void Layout::AddXTicks(const Axis& axis) {
  for (const double tick : TicksOf(axis)) {
    const float x = frame_.X(axis.Fraction(tick));
    picture_.lines.push_back({x, frame_.bottom, x, frame_.bottom + kTick, kBlack});
    AddText(x, frame_.bottom + kTick + 3 * kTextHeight, Anchor::kMiddle, FormatGeneral(tick));
  }
}

void Layout::AddYTicks(const Axis& axis) {
  for (const double tick : TicksOf(axis)) {
    const float y = frame_.Y(axis.Fraction(tick));
    picture_.lines.push_back({frame_.left - kTick, y, frame_.left, y, kBlack});
    AddText(frame_.left - 2 * kTick, y + kTextHeight, Anchor::kEnd, FormatGeneral(tick));
  }
}

// The name of a series in the legend: its caption, or its marker and curve.
std::string SeriesName(const SeriesSummary& series) {
  if (!series.caption.empty()) return series.caption;
  return (series.marker.empty() ? "curve " : series.marker + " ") + std::to_string(series.curve);
}

SummaryPicture Layout::Lines() {
  std::size_t series_count = 0;
  for (const RunSummary& run : summary_.runs) {
    series_count = std::max(series_count, run.series.size());
  }
  // Each run's swept value and statistic, by series.
  std::vector<std::optional<double>> xs;
  std::vector<double> shown_x, shown_y;
  for (const RunSummary& run : summary_.runs) {
    xs.push_back(run.swept_values.empty() ? std::nullopt : NumberOf(run.swept_values[0]));
    for (const SeriesSummary& series : run.series) {
      const auto y = StatisticShown(series, takes_x_);
      if (xs.back() && y) {
        shown_x.push_back(*xs.back());
        shown_y.push_back(*y);
      }
    }
  }
  const Axis x_axis = AxisOver(shown_x, true);
  const Axis y_axis = AxisOver(shown_y, false);
  AddFrame();
  AddXTicks(x_axis);
  AddYTicks(y_axis);
  const std::string x_caption =
      summary_.swept_columns.empty() ? std::string("run") : summary_.swept_columns[0];
  AddTitles(ShownCaption() + " against " + x_caption, x_caption, ShownCaption());

  picture_.legend.push_back({std::nullopt, "series"});
  for (std::size_t s = 0; s < series_count; ++s) {
    const Rgb colour = series_count == 1 ? kBlack : SweepColour(s, series_count);
    // The point before, which the next is joined to while no run breaks the line.
    bool joined = false;
    float before_x = 0, before_y = 0;
    const SeriesSummary* named = nullptr;
    for (std::size_t k = 0; k < summary_.runs.size(); ++k) {
      const auto& series = summary_.runs[k].series;
      const auto y = s < series.size() ? StatisticShown(series[s], takes_x_) : std::nullopt;
      if (s < series.size() && named == nullptr) named = &series[s];
      if (!xs[k] || !y) {
        joined = false;  // a run with no point breaks the line
        continue;
      }
      const float px = frame_.X(x_axis.Fraction(*xs[k]));
      const float py = frame_.Y(y_axis.Fraction(*y));
      picture_.lines.push_back({px - kCross, py, px + kCross, py, colour});
      picture_.lines.push_back({px, py - kCross, px, py + kCross, colour});
      if (joined) picture_.lines.push_back({before_x, before_y, px, py, colour});
      joined = true;
      before_x = px;
      before_y = py;
    }
    if (named != nullptr && picture_.legend.size() <= kMaxLegendLines) {
      picture_.legend.push_back({colour, SeriesName(*named)});
    }
  }
  return std::move(picture_);
}

SummaryPicture Layout::HeatMap() {
  // The grid's values in the order of the runs: the first row's varies slowest.
  std::vector<std::string> columns, rows;
  const auto place = [](std::vector<std::string>& values, const std::string& value) {
    const auto found = std::find(values.begin(), values.end(), value);
    if (found != values.end()) return static_cast<std::size_t>(found - values.begin());
    values.push_back(value);
    return values.size() - 1;
  };
  struct Value {
    std::size_t column, row;
    std::optional<double> value;
  };
  std::vector<Value> values;
  std::vector<double> shown;
  for (const RunSummary& run : summary_.runs) {
    const std::size_t column = place(columns, run.swept_values[0]);
    const std::size_t row = place(rows, run.swept_values[1]);
    const auto value = run.series.empty() ? std::nullopt : StatisticShown(run.series[0], takes_x_);
    values.push_back({column, row, value});
    if (value) shown.push_back(*value);
  }
  const Axis colours = AxisOver(shown, false);
  const float cell_width =
      (frame_.right - frame_.left) / static_cast<float>(std::max<std::size_t>(columns.size(), 1));
  const float cell_height =
      (frame_.bottom - frame_.top) / static_cast<float>(std::max<std::size_t>(rows.size(), 1));
  bool blank = false;
  for (const Value& value : values) {
    if (!value.value) {
      blank = true;
      continue;
    }
    const float left = frame_.left + static_cast<float>(value.column) * cell_width;
    const float top = frame_.bottom - static_cast<float>(value.row + 1) * cell_height;
    picture_.cells.push_back(
        {left, top, cell_width, cell_height, Viridis(colours.Fraction(*value.value))});
  }
  AddFrame();
  // The values of each row under, or beside, the middle of their cells, as few as can be read.
  const std::size_t column_step = (columns.size() + kMostTicks - 1) / kMostTicks;
  for (std::size_t c = 0; c < columns.size(); c += column_step) {
    const float x = frame_.left + (static_cast<float>(c) + 0.5f) * cell_width;
    picture_.lines.push_back({x, frame_.bottom, x, frame_.bottom + kTick, kBlack});
    AddText(x, frame_.bottom + kTick + 3 * kTextHeight, Anchor::kMiddle, columns[c]);
  }
  const std::size_t row_step = (rows.size() + kMostTicks - 1) / kMostTicks;
  for (std::size_t r = 0; r < rows.size(); r += row_step) {
    const float y = frame_.bottom - (static_cast<float>(r) + 0.5f) * cell_height;
    picture_.lines.push_back({frame_.left - kTick, y, frame_.left, y, kBlack});
    AddText(frame_.left - 2 * kTick, y + kTextHeight, Anchor::kEnd, rows[r]);
  }
  const std::string& x_caption = summary_.swept_columns[0];
  const std::string& y_caption = summary_.swept_columns[1];
  AddTitles(ShownCaption() + " against " + x_caption + " and " + y_caption, x_caption, y_caption);

  const SeriesSummary* first = nullptr;
  for (const RunSummary& run : summary_.runs) {
    if (!run.series.empty()) {
      first = &run.series[0];
      break;
    }
  }
  picture_.legend.push_back(
      {std::nullopt,
       ShownCaption() + (first != nullptr ? ", series 1: " + SeriesName(*first) : "")});
  if (blank) picture_.legend.push_back({std::nullopt, "no cell: no point picked"});
  if (!shown.empty()) {
    SummaryPicture::ColourBar bar;
    for (std::size_t stop = 0; stop < kBarStops; ++stop) {
      bar.colours.push_back(Viridis(static_cast<double>(stop) / (kBarStops - 1)));
    }
    const auto [low, high] = std::minmax_element(shown.begin(), shown.end());
    bar.low = ShortNumber(*low);
    bar.high = ShortNumber(*high);
    picture_.bar = std::move(bar);
  }
  return std::move(picture_);
}

}  // namespace

SummaryPicture LayOutSummary(const SweepSummary& summary, float width, float height) {
  // A grid's two rows; the seed of a replicate is no axis.
  std::size_t swept = 0;
  for (const std::string& column : summary.swept_columns) swept += column == kSeedColumn ? 0 : 1;
  Layout layout(summary, width, height);
  return swept == 2 && summary.swept_columns.size() == 2 ? layout.HeatMap() : layout.Lines();
}

}  // namespace cgene
