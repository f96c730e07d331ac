#include "window/sweep_family.h"

#include <algorithm>

#include "sheet/number_text.h"
#include "sheet/strict_number.h"
#include "window/plot_painter.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/replicate_bands.h"
#include "workbench/sweep/sweep_colours.h"

namespace cgene::view {
namespace {

// The stops of the colour bar: enough that its straight pieces follow the colour map.
constexpr std::size_t kBarStops = 11;

QColor ColourOfRgb(const Rgb& rgb) {
  return {rgb.red, rgb.green, rgb.blue};
}

// A value of the legend to six significant digits, so that the values between the ends of an
// even sweep ("0.0166666666666667") stay short: the table and the pointer tell them exactly.
QString LegendValue(const std::string& value) {
  const auto number = StrictDouble(value);
  if (!number) return QString::fromStdString(value);
  return QString::fromStdString(FormatGeneral(QString::number(*number, 'g', 6).toDouble()));
}

QString LegendValues(const std::vector<std::string>& values) {
  QStringList texts;
  for (const std::string& value : values) texts << LegendValue(value);
  return texts.join(", ");
}

// The same for the values of a legend's line, "0.05, 200".
QString ShortValues(const std::string& line) {
  std::vector<std::string> values;
  for (const QString& value : QString::fromStdString(line).split(", ")) {
    values.push_back(value.toStdString());
  }
  return LegendValues(values);
}

}  // namespace

SweepFamily::SweepFamily(const SweepResult& sweep, char decimal_mark)
    : sweep_(sweep), decimal_mark_(decimal_mark) {
  WindowState sheet;
  ApplyFigureSetup(sheet, sweep.plan.figure);
  for (const SweptRow& swept : sweep.plan.rows) {
    row_names_.push_back(QString::fromStdString(sheet.Row(swept.row).name));
  }
  if (sweep.plan.seeds.empty()) return;
  // The replicates' means and bands are drawn at the size the runs drew at.
  const auto first = std::ranges::find_if(sweep.runs, &SweepRun::finished);
  if (first == sweep.runs.end()) return;
  bands_ = BandDrawings(sweep, first->plot.Width(), first->plot.Height());
}

QColor SweepFamily::ColourOf(std::size_t run) const {
  return ColourOfRgb(RunColour(sweep_, run));
}

void SweepFamily::Paint(QPainter& painter, double pixels_per_twip) const {
  for (std::size_t k = 0; k < sweep_.runs.size(); ++k) {
    const SweepRun& run = sweep_.runs[k];
    QColor colour = ColourOf(k);
    colour.setAlpha(RunOpacity(sweep_));
    if (run.finished) PaintShapes(painter, run.plot, 0, pixels_per_twip, colour);
  }
  const std::size_t replicates = sweep_.plan.seeds.size();
  for (std::size_t group = 0; group < bands_.size(); ++group) {
    PaintShapes(painter, bands_[group], 0, pixels_per_twip, ColourOf(group * replicates));
  }
}

void SweepFamily::Count(LegendCornerTally& tally) const {
  for (const SweepRun& run : sweep_.runs) {
    if (run.finished) tally.Count(run.plot.Shapes());
  }
  for (const DisplayList& band : bands_) tally.Count(band.Shapes());
}

std::optional<SweepFamily::Reading> SweepFamily::Nearest(float x, float y, float radius) {
  if (indexes_.empty()) {
    for (const SweepRun& run : sweep_.runs) {
      indexes_.push_back(run.finished ? PointIndex(run.plot, decimal_mark_) : PointIndex());
    }
  }
  std::optional<PointReading> nearest;
  std::size_t nearest_run = 0;
  float nearest_distance = 0;
  for (std::size_t k = 0; k < indexes_.size(); ++k) {
    auto reading = indexes_[k].Nearest(x, y, radius);
    if (!reading) continue;
    const float dx = reading->x - x;
    const float dy = reading->y - y;
    const float distance = dx * dx + dy * dy;
    if (!nearest || distance <= nearest_distance) {
      nearest = std::move(reading);
      nearest_run = k;
      nearest_distance = distance;
    }
  }
  if (!nearest) return std::nullopt;
  QStringList values;
  const std::vector<std::string>& used = sweep_.runs[nearest_run].used_values;
  for (std::size_t i = 0; i < row_names_.size() && i < used.size(); ++i) {
    values << row_names_[i] + " = " + QString::fromStdString(used[i]);
  }
  return Reading{std::move(*nearest), values.join(", ")};
}

QString SweepFamily::ValuesOf(std::size_t run) const {
  const SweepRun& of_run = sweep_.runs[run];
  return LegendValues(of_run.finished ? of_run.used_values : TypedValues(sweep_.plan, run));
}

PlotLegend SweepFamily::Legend() const {
  const SweepLegend words = LegendOf(sweep_);
  const std::size_t runs = sweep_.runs.size();
  QString title = QString::fromStdString(words.title);
  if (sweep_.cancelled) {
    std::size_t finished = 0;
    for (const SweepRun& run : sweep_.runs) finished += run.finished ? 1 : 0;
    title += QString(" (%1 of %2 runs)").arg(finished).arg(runs);
  }
  PlotLegend legend;
  legend.lines.push_back({title, QColor()});
  if (!words.colour_bar) {
    for (const SweepLegend::Line& line : words.lines) {
      legend.lines.push_back({ShortValues(line.text), ColourOfRgb(line.colour)});
    }
    return legend;
  }
  // The bar's ends are the sweep's first and last values, whether or not their runs finished.
  ColourBar bar;
  bar.first = ValuesOf(0);
  bar.last = ValuesOf(runs - 1);
  for (std::size_t stop = 0; stop < kBarStops; ++stop) {
    bar.colours.push_back(ColourOf((runs - 1) * stop / (kBarStops - 1)));
  }
  legend.bar = std::move(bar);
  return legend;
}

}  // namespace cgene::view
