// Every figure's tidy table against the captions its plot prints. A caption that tells a value,
// "S=.025", names the curve drawn with that value: the one curve that moves when the row holding
// it is changed. Any other caption names the curve drawn nearest to it. Captions that belong to
// no single curve, those of the figures that docs/data-file.md lists, name none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "run/message_sink.h"
#include "tests/support/csv_reader.h"
#include "workbench/figure_table.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

using testing::CsvRecord;

// The figures whose captions docs/data-file.md says belong to no single curve: the first cells
// of the table headed "| figure | what its captions name |".
std::set<std::string> FiguresWithoutCurveCaptions() {
  std::ifstream doc(CGENE_DATA_FILE_DOC);
  EXPECT_TRUE(doc) << CGENE_DATA_FILE_DOC;
  std::set<std::string> figures;
  bool in_table = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.starts_with("| figure | what its captions name |")) {
      in_table = true;
    } else if (in_table && line.starts_with("| Fig. ")) {
      figures.insert(line.substr(2, line.find(" |", 2) - 2));
    } else if (in_table && !line.starts_with("|")) {
      break;
    }
  }
  EXPECT_FALSE(figures.empty()) << "no table of such figures in " << CGENE_DATA_FILE_DOC;
  return figures;
}

// A curve as the table names it: its marker and its number among the curves of that marker.
std::string CurveKey(const CurveName& curve) {
  return std::string(1, curve.marker) + std::to_string(curve.number);
}

struct TableCurve {
  std::set<std::string> captions;   // every caption its rows give it; one, if the table is sound
  std::vector<std::string> points;  // its "x y" in drawing order
};

class CaptionedBench {
 public:
  CaptionedBench() : workbench_(messages_, Drawing::kKept) {
    workbench_.LogPoints();
    workbench_.Seeds().fixed = 7;
    workbench_.TypeOutputFileName("");
  }

  void PressButton(int code) { workbench_.SelectFigure(static_cast<std::int16_t>(code)); }
  void ChangeRow(int row, const std::string& text) {
    workbench_.TypeValue(row, text);
    workbench_.LeaveValueBox(row);
    workbench_.RunSimulation();
  }

  std::map<std::string, TableCurve> TableCurves() const {
    std::vector<CsvRecord> rows = testing::ReadCsv(TidyTableOf(workbench_));
    std::map<std::string, TableCurve> curves;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      // figure, run, series, curve, caption, marker, x, y
      TableCurve& curve = curves[rows[i][5] + rows[i][3]];
      curve.captions.insert(rows[i][4]);
      curve.points.push_back(rows[i][6] + " " + rows[i][7]);
    }
    return curves;
  }

  const WindowState& State() const { return workbench_.State(); }
  const DisplayList& Plot() const { return workbench_.Plot(); }

 private:
  RecordingMessages messages_;
  Workbench workbench_;
};

// The value a caption such as "S=.025" tells, and the name its rows start with.
struct ToldValue {
  std::string name;
  double value;
};

std::optional<ToldValue> ValueOf(const std::string& caption) {
  const std::size_t equals = caption.find('=');
  if (equals == std::string::npos || equals + 1 == caption.size()) return std::nullopt;
  const std::string text = caption.substr(equals + 1);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return ToldValue{caption.substr(0, equals), value};
}

// The one row whose name starts with the told name ("S for curve 1", "K(1)", but not "Kl") and
// whose value is the told value; 0 where there is none, or more than one.
int RowTelling(const WindowState& state, const ToldValue& told) {
  int found = 0;
  for (int row = 1; row <= kRowCount; ++row) {
    const ParameterRow& r = state.Row(row);
    const bool named = r.name == told.name || r.name.starts_with(told.name + " ") ||
                       r.name.starts_with(told.name + "(");
    if (!named || r.locked || std::strtod(r.value.c_str(), nullptr) != told.value) continue;
    if (found != 0) return 0;
    found = row;
  }
  return found;
}

// The curve, as an index into the drawing's curves, with a marker nearest the top-left corner
// of a caption's text, in twips.
std::size_t CurveNearest(const DisplayList& plot, const Shape& caption) {
  std::size_t nearest = 0;
  float best = std::numeric_limits<float>::infinity();
  for (const KeptMarker& marker : plot.Markers()) {
    const Shape& shape = plot.Shapes()[marker.first_shape];
    const bool circle = shape.kind == Shape::Kind::kCircle;
    const float x = circle ? shape.x1 : (shape.x1 + shape.x2) / 2;
    const float y = circle ? shape.y1 : (shape.y1 + shape.y2) / 2;
    const float distance = std::hypot(x - caption.x1, y - caption.y1);
    if (distance < best) {
      best = distance;
      nearest = marker.curve;
    }
  }
  return nearest;
}

// The curve that a caption telling a value names: the one that moves alone when its row is
// changed, to its maximum or, where it stands there, to its minimum.
std::optional<std::string> CurveOfValue(int code, const ToldValue& told,
                                        const std::map<std::string, TableCurve>& drawn) {
  CaptionedBench bench;
  bench.PressButton(code);
  const int row = RowTelling(bench.State(), told);
  if (row == 0) return std::nullopt;
  const ParameterRow& r = bench.State().Row(row);
  bench.ChangeRow(row, std::strtod(r.max.c_str(), nullptr) == told.value ? r.min : r.max);
  std::vector<std::string> moved;
  for (const auto& [key, curve] : bench.TableCurves()) {
    const auto was = drawn.find(key);
    if (was == drawn.end() || was->second.points != curve.points) moved.push_back(key);
  }
  if (moved.size() != 1) return std::nullopt;
  return moved.front();
}

// The caption each curve of the figure's button run should have, by the captions its plot
// prints, in the order printed.
std::map<std::string, std::string> NamesBesideCurves(
    int code, const DisplayList& plot, const std::map<std::string, TableCurve>& drawn) {
  std::map<std::string, std::string> names;
  for (const auto& [key, curve] : drawn) names[key] = "";
  for (const Shape& shape : plot.Shapes()) {
    if (shape.kind != Shape::Kind::kText) continue;
    const std::string& caption = plot.Texts()[shape.text];
    const std::optional<ToldValue> told = ValueOf(caption);
    const std::optional<std::string> key =
        told ? CurveOfValue(code, *told, drawn)
             : CurveKey(plot.Curves().Curves()[CurveNearest(plot, shape)]);
    EXPECT_TRUE(key) << "no one curve moves with the row of \"" << caption << "\"";
    if (!key) continue;
    std::string& name = names[*key];
    name += (name.empty() ? "" : " ") + caption;
  }
  return names;
}

TEST(CurveCaptionsTest, TheTableNamesEveryCurveByTheCaptionsBesideIt) {
  const std::set<std::string> unnamed = FiguresWithoutCurveCaptions();
  std::set<std::string> captioned;
  for (int code = 0; code < kFigureCount; ++code) {
    const std::string figure(FigureCaption(code));
    SCOPED_TRACE(figure);
    CaptionedBench bench;
    bench.PressButton(code);
    const DisplayList& plot = bench.Plot();
    if (!plot.Texts().empty()) captioned.insert(figure);
    const std::map<std::string, TableCurve> curves = bench.TableCurves();
    std::map<std::string, std::string> names;
    if (!unnamed.contains(figure)) names = NamesBesideCurves(code, plot, curves);
    for (const auto& [key, curve] : curves) {
      EXPECT_EQ(curve.captions, std::set<std::string>{names[key]}) << "curve " << key;
    }
  }
  for (const std::string& figure : unnamed) {
    EXPECT_TRUE(captioned.contains(figure)) << figure << " is listed but prints no captions";
  }
}

}  // namespace
}  // namespace cgene
