// The page's one way into the core: plain functions that JavaScript calls, each a click, a
// keystroke or a lost focus of the window, or a look at what the window shows.
//
// A text handed back stays valid until the next call that hands back a text.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/display_list.h"
#include "run/message_sink.h"
#include "run/run_progress.h"
#include "sheet/window_state.h"
#include "workbench/describe/description_render.h"
#include "workbench/describe/page_tips.h"
#include "workbench/describe/row_tips.h"
#include "workbench/figure_table.h"
#include "workbench/message_record.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_data.h"
#include "workbench/record/run_record.h"
#include "workbench/record/state_json.h"
#include "workbench/sweep/replicate_bands.h"
#include "workbench/sweep/summary_picture.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_axes.h"
#include "workbench/sweep/sweep_colours.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/sweep/sweep_proposal.h"
#include "workbench/sweep/sweep_schedule.h"
#include "workbench/sweep/sweep_summary.h"
#include "workbench/sweep/sweep_tidying.h"
#include "workbench/sweep/sweep_view.h"
#include "workbench/table/tidy_table.h"
#include "workbench/view/focus_chain.h"
#include "workbench/view/layout_json.h"
#include "workbench/view/legend_corner.h"
#include "workbench/view/picture_layout.h"
#include "workbench/view/picture_name.h"
#include "workbench/view/plot_menu_items.h"
#include "workbench/view/run_legend.h"
#include "workbench/view/shape_pixels.h"
#include "workbench/workbench.h"

namespace cgene::web {
namespace {

// A run in the page's worker reports to the worker's script, which shows the page how far it
// has come and lets the page's Cancel in before it answers: 0 stops the run. The script waits
// for the page's messages in between, so the run is suspended meanwhile (asyncify).
EM_ASYNC_JS(int, cgene_run_goes_on, (double done), { return await Module.runGoesOn(done); });
// The run has cleared its plot and read its settings, with the axis labels they set.
EM_JS(void, cgene_run_started, (), { Module.runStarted(); });

class WorkerProgress final : public RunProgress {
 public:
  bool Continue(double done) override { return cgene_run_goes_on(done) != 0; }
  void BeforeFirstPoint() override { cgene_run_started(); }
};

struct Page {
  // The page shows each message as a modal dialog once the click that raised it is handled.
  RecordingMessages unseen;
  MessageRecord messages{unseen};
  Workbench workbench{messages};
  WorkerProgress progress;
  std::string data_lines;
  std::vector<float> shapes;
  std::vector<float> shape_buffer;  // shapes handed in by the page, to be snapped
  // A picture of the plot, handed in by the page and handed back with the run record.
  std::string picture;
  std::string tidy_csv;
  std::string returned;

  // Counts the sweeps shown, so that the page draws a new one even where it ran as many
  // shapes as the one before.
  int sweeps = 0;
  // Counts the runs kept, so that the page draws a new kept run beneath the plot.
  int keeps = 0;
  // The data-file lines of the last run for "Copy data", and how their collecting ended.
  std::string copied_data;

  // A run of a sweep that this instance ran for the page's pool of workers, with its plan.
  cgene::SweepPlan pool_plan;
  std::size_t pool_run_index = 0;
  cgene::SweepRun pool_run;
  // The order of the pool's runs and the bound on their points, the core's for every sweep.
  std::optional<cgene::SweepSchedule> schedule;
  // A sweep whose runs the pool ran, shown as gathered, and its tidy table, gathered too.
  std::shared_ptr<cgene::SweepResult> gathered;
  std::string gathered_table;
  std::string text_in;  // a long text handed in by the page

  Page() {
    workbench.KeepDataInMemory(data_lines);
    // For "Download CSV": the tidy table of the runs.
    workbench.LogPoints();
  }

  // A run that reports its progress, in the worker that holds the page's workbench.
  void ReportProgress() { workbench.SetProgress(&progress); }

  const char* Return(std::string text) {
    returned = std::move(text);
    return returned.c_str();
  }
};

Page& ThePage() {
  static Page page;
  return page;
}

// Shapes in twips as six numbers each in the pixels of the window, snapped as the window
// snaps them.
void SnapShapes(std::span<const Shape> shapes, double pixels_per_twip, std::vector<float>& out) {
  out.clear();
  out.reserve(shapes.size() * 6);
  for (const Shape& shape : shapes) {
    const auto kind = static_cast<float>(shape.kind);
    switch (shape.kind) {
      case Shape::Kind::kLine: {
        const SnappedLine line = SnapLine(shape, pixels_per_twip);
        out.insert(out.end(), {kind, static_cast<float>(line.middle_x - line.half_x),
                               static_cast<float>(line.middle_y - line.half_y),
                               static_cast<float>(line.middle_x + line.half_x),
                               static_cast<float>(line.middle_y + line.half_y), 0.0f});
        break;
      }
      case Shape::Kind::kCircle: {
        const SnappedCircle circle = SnapCircle(shape, pixels_per_twip);
        out.insert(out.end(), {kind, static_cast<float>(circle.x), static_cast<float>(circle.y),
                               static_cast<float>(circle.radius), 0.0f, 0.0f});
        break;
      }
      case Shape::Kind::kText:
        out.insert(out.end(), {kind, static_cast<float>(shape.x1 * pixels_per_twip),
                               static_cast<float>(shape.y1 * pixels_per_twip), 0.0f, 0.0f,
                               static_cast<float>(shape.text)});
        break;
    }
  }
}

// Every text that the sweep's runs showed in a message box, each once, in the order of the
// runs: ten runs that stop at one fault tell it once.
std::vector<std::string> MessagesOfRuns(const cgene::SweepResult& sweep) {
  std::vector<std::string> texts;
  for (const cgene::SweepRun& run : sweep.runs) {
    for (const std::string& text : run.messages) {
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
  }
  return texts;
}

std::string CssColour(cgene::Rgb colour);

// The picture of a sweep's summary as the page paints it: {"cells": [[left, top, width,
// height, colour]], "lines": [[x1, y1, x2, y2, colour]], "texts": [[x, y, anchor, text]],
// "legend": {"title", "lines": [{"colour", "text"}], "colourBar"}, "barColours"}, in twips, a
// text's anchor "start", "center" or "end" of its baseline, as a canvas aligns it; a heat
// map's bar is a legend of two lines, its ends, over "barColours".
nlohmann::json SummaryPictureJson(const cgene::SummaryPicture& picture) {
  nlohmann::json cells = nlohmann::json::array();
  for (const auto& cell : picture.cells) {
    cells.push_back({cell.left, cell.top, cell.width, cell.height, CssColour(cell.colour)});
  }
  nlohmann::json lines = nlohmann::json::array();
  for (const auto& line : picture.lines) {
    lines.push_back({line.x1, line.y1, line.x2, line.y2, CssColour(line.colour)});
  }
  nlohmann::json texts = nlohmann::json::array();
  for (const auto& text : picture.texts) {
    const char* anchor = text.anchor == cgene::SummaryPicture::Anchor::kStart    ? "start"
                         : text.anchor == cgene::SummaryPicture::Anchor::kMiddle ? "center"
                                                                                 : "end";
    texts.push_back({text.x, text.y, anchor, text.text});
  }
  nlohmann::json legend_lines = nlohmann::json::array();
  for (std::size_t i = 1; i < picture.legend.size(); ++i) {
    const auto& line = picture.legend[i];
    legend_lines.push_back(
        {{"colour", line.colour ? CssColour(*line.colour) : ""}, {"text", line.text}});
  }
  nlohmann::json bar_colours = nlohmann::json::array();
  if (picture.bar) {
    for (const cgene::Rgb& colour : picture.bar->colours) bar_colours.push_back(CssColour(colour));
    legend_lines =
        nlohmann::json::array({{{"colour", bar_colours.front()}, {"text", picture.bar->low}},
                               {{"colour", bar_colours.back()}, {"text", picture.bar->high}}});
  }
  std::string title = picture.legend.empty() ? "" : picture.legend[0].text;
  // A heat map's further words ("no cell: ...") join its title.
  for (std::size_t i = 1; picture.bar && i < picture.legend.size(); ++i) {
    title += "; " + picture.legend[i].text;
  }
  return {{"cells", cells},
          {"lines", lines},
          {"texts", texts},
          {"legend",
           {{"title", title}, {"lines", legend_lines}, {"colourBar", picture.bar.has_value()}}},
          {"barColours", bar_colours}};
}

std::string CssColour(cgene::Rgb colour) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string css = "#";
  for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
    css += kDigits[part >> 4];
    css += kDigits[part & 0xf];
  }
  return css;
}

// A sweep's plan as plain data: {"figure", "edits": [[row, text], ...], "rows": [{"row",
// "values": [...]}, ...]}.
nlohmann::json PlanJson(const cgene::SweepPlan& plan) {
  nlohmann::json edits = nlohmann::json::array();
  for (const cgene::RowEdit& edit : plan.edits) edits.push_back({edit.row, edit.text});
  nlohmann::json rows = nlohmann::json::array();
  for (const cgene::SweptRow& row : plan.rows) {
    rows.push_back({{"row", row.row}, {"values", row.values}});
  }
  return {{"figure", plan.figure}, {"edits", edits}, {"rows", rows}, {"seeds", plan.seeds}};
}

cgene::SweepPlan PlanOfJson(const nlohmann::json& json) {
  cgene::SweepPlan plan;
  plan.figure = json["figure"].get<int>();
  for (const nlohmann::json& edit : json["edits"]) {
    plan.edits.push_back({edit[0].get<int>(), edit[1].get<std::string>()});
  }
  for (const nlohmann::json& row : json["rows"]) {
    plan.rows.push_back({row["row"].get<int>(), row["values"].get<std::vector<std::string>>()});
  }
  plan.seeds = json["seeds"].get<std::vector<std::uint32_t>>();
  return plan;
}

// A run's axis labels as plain data: [[caption, visible], ...] from label 1.
nlohmann::json LabelsJson(const cgene::AxisLabels& labels) {
  nlohmann::json json = nlohmann::json::array();
  for (const cgene::AxisLabel& label : labels) json.push_back({label.caption, label.visible});
  return json;
}

cgene::AxisLabels LabelsOfJson(const nlohmann::json& json) {
  cgene::AxisLabels labels;
  for (std::size_t i = 0; i < labels.size() && i < json.size(); ++i) {
    labels[i] = {json[i][0].get<std::string>(), json[i][1].get<bool>()};
  }
  return labels;
}

// A run's points as [a, b, marker] each, for the page's core to sum replicates up.
nlohmann::json PointsJson(const cgene::PointLog& log) {
  nlohmann::json points = nlohmann::json::array();
  for (const cgene::LoggedPoint& point : log.Points()) {
    points.push_back({point.a, point.b, std::string(1, point.marker)});
  }
  return points;
}

// The points of PointsJson into `log`, each curve found again from the order of the points: a
// run's data-file x is its place across the plot times one run length, so the points stand in
// the same order.
void ReadPoints(const nlohmann::json& points, cgene::PointLog& log) {
  for (const nlohmann::json& point : points) {
    const double a = point[0].get<double>();
    log.Add(point[2].get<std::string>().front(), a, a, point[1].get<double>());
  }
}

// A run's drawing made again from its shapes, as the run drew them.
void Redraw(const std::vector<float>& shapes, const std::vector<std::string>& texts,
            cgene::DisplayList& plot) {
  for (std::size_t i = 0; i + 6 <= shapes.size(); i += 6) {
    const float* n = &shapes[i];
    switch (static_cast<cgene::Shape::Kind>(n[0])) {
      case cgene::Shape::Kind::kLine:
        plot.Line(n[1], n[2], n[3], n[4]);
        break;
      case cgene::Shape::Kind::kCircle:
        plot.Circle(n[1], n[2], n[3]);
        break;
      case cgene::Shape::Kind::kText:
        plot.Print(n[1], n[2], texts.at(static_cast<std::size_t>(n[5])));
        break;
    }
  }
}

const cgene::DisplayList* SweepRunDrawing(int run) {
  const cgene::SweepResult* sweep = ThePage().workbench.ShownSweep();
  if (sweep == nullptr || run < 0 || static_cast<std::size_t>(run) >= sweep->runs.size()) {
    return nullptr;
  }
  return &sweep->runs[static_cast<std::size_t>(run)].plot;
}

}  // namespace
}  // namespace cgene::web

using cgene::web::SweepRunDrawing;
using cgene::web::ThePage;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* cgene_layout() {
  return ThePage().Return(cgene::LayoutJson());
}

// From now on runs report how far they have come, and may be cancelled, through the worker's
// script (its runGoesOn and runStarted).
EMSCRIPTEN_KEEPALIVE void cgene_report_progress() {
  ThePage().ReportProgress();
}

EMSCRIPTEN_KEEPALIVE void cgene_select_figure(int code) {
  auto& page = ThePage();
  // A figure button begins the state JSON's messages anew.
  page.messages.Begin();
  page.workbench.SelectFigure(static_cast<std::int16_t>(code));
}

EMSCRIPTEN_KEEPALIVE void cgene_repeat_simulation() {
  ThePage().workbench.RunSimulation();
}

EMSCRIPTEN_KEEPALIVE void cgene_type_value(int row, const char* text) {
  ThePage().workbench.TypeValue(row, text);
}

EMSCRIPTEN_KEEPALIVE void cgene_leave_value_box(int row) {
  ThePage().workbench.LeaveValueBox(row);
}

EMSCRIPTEN_KEEPALIVE void cgene_type_limits(int row, const char* min, const char* max) {
  ThePage().workbench.TypeLimits(row, min, max);
}

EMSCRIPTEN_KEEPALIVE void cgene_type_output_file_name(const char* text) {
  ThePage().workbench.TypeOutputFileName(text);
}

EMSCRIPTEN_KEEPALIVE void cgene_back() {
  ThePage().workbench.Back();
}

EMSCRIPTEN_KEEPALIVE void cgene_forward() {
  ThePage().workbench.Forward();
}

EMSCRIPTEN_KEEPALIVE int cgene_page_two_shown() {
  return ThePage().workbench.State().page_two_shown ? 1 : 0;
}

// Which controls take the focus, and Tab's order, for the state shown, as the window follows
// them: JSON {"tab": [ids in Tab's order], "click": [ids a click alone focuses], "none": [...]}.
EMSCRIPTEN_KEEPALIVE const char* cgene_focus_chain() {
  auto& page = ThePage();
  const cgene::FocusChain chain = cgene::FocusChainOf(page.workbench.State());
  const nlohmann::json json = {{"tab", chain.tab}, {"click", chain.click}, {"none", chain.none}};
  return page.Return(json.dump());
}

// The tooltips of "<" and ">", as the window gives them, as JSON: {"back": ..., "forward": ...}.
EMSCRIPTEN_KEEPALIVE const char* cgene_page_tips() {
  auto& page = ThePage();
  const nlohmann::json tips = {{"back", cgene::kBackButtonTip},
                               {"forward", cgene::ForwardButtonTip(page.workbench.State())}};
  return page.Return(tips.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The description of figure code as HTML, as the window's "About this figure" shows it.
EMSCRIPTEN_KEEPALIVE const char* cgene_figure_description(int code) {
  if (code < 0 || code >= cgene::kFigureCount) {
    return ThePage().Return(cgene::NoFigureDescriptionHtml());
  }
  return ThePage().Return(cgene::FigureDescriptionHtml(code));
}

// The tips of the 30 rows' name labels and value boxes, as a JSON array of texts, empty for a
// row that the current figure does not use.
EMSCRIPTEN_KEEPALIVE const char* cgene_row_tips() {
  auto& page = ThePage();
  nlohmann::json tips = nlohmann::json::array();
  for (int row = 1; row <= cgene::kRowCount; ++row) {
    tips.push_back(cgene::RowTipText(page.workbench.State(), row));
  }
  return page.Return(tips.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A repeatable random figure: the seed that the window takes from the clock.
EMSCRIPTEN_KEEPALIVE void cgene_fix_seed(std::uint32_t seed) {
  ThePage().workbench.Seeds().fixed = seed;
}

// The state JSON, as cgene-batch --state prints it; over a sweep, its labels show the ends of
// the axes that hold the sweep's runs.
EMSCRIPTEN_KEEPALIVE const char* cgene_state() {
  auto& page = ThePage();
  const cgene::SweepResult* sweep = page.workbench.ShownSweep();
  if (sweep == nullptr) {
    return page.Return(cgene::StateJson(page.workbench.State(), page.messages.Texts(),
                                        page.workbench.Seeds().last_used));
  }
  cgene::WindowState shown = page.workbench.State();
  shown.labels = cgene::LabelsOfFamilyAxes(shown.labels, sweep->axes);
  return page.Return(
      cgene::StateJson(shown, page.messages.Texts(), page.workbench.Seeds().last_used));
}

// The messages not yet shown as dialogs, as a JSON array, in the order they were raised.
EMSCRIPTEN_KEEPALIVE const char* cgene_take_messages() {
  auto& page = ThePage();
  const nlohmann::json texts = page.unseen.texts;
  page.unseen.texts.clear();
  return page.Return(texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The drawing: six numbers a shape (kind 0 line, 1 circle, 2 text; x1, y1, x2, y2 in twips;
// the index of a text), valid until the next call.
EMSCRIPTEN_KEEPALIVE const float* cgene_plot_shapes() {
  auto& page = ThePage();
  const auto& shapes = page.workbench.Plot().Shapes();
  page.shapes.clear();
  page.shapes.reserve(shapes.size() * 6);
  for (const cgene::Shape& shape : shapes) {
    page.shapes.insert(page.shapes.end(), {static_cast<float>(shape.kind), shape.x1, shape.y1,
                                           shape.x2, shape.y2, static_cast<float>(shape.text)});
  }
  return page.shapes.data();
}

// The drawing snapped to the pixels of the window at pixels_per_twip, as the window paints it
// (workbench/view/shape_pixels.h): six numbers a shape (kind; a line's end pixels x1, y1, x2, y2; a
// circle's centre pixel x, y and its radius in pixels, then 0; a text's place x, y, then 0, 0;
// the index of a text), valid until the next call.
EMSCRIPTEN_KEEPALIVE const float* cgene_plot_pixels(double pixels_per_twip) {
  auto& page = ThePage();
  cgene::web::SnapShapes(page.workbench.Plot().Shapes(), pixels_per_twip, page.shapes);
  return page.shapes.data();
}

// The shapes of the drawing from the `first`, snapped as cgene_plot_pixels snaps them: what a
// run has drawn since the page last looked, while it goes on.
EMSCRIPTEN_KEEPALIVE const float* cgene_plot_pixels_from(int first, double pixels_per_twip) {
  auto& page = ThePage();
  const auto shapes = page.workbench.Plot().Shapes();
  const auto from = std::min(static_cast<std::size_t>(std::max(first, 0)), shapes.size());
  cgene::web::SnapShapes(shapes.subspan(from), pixels_per_twip, page.shapes);
  return page.shapes.data();
}

// Room for `count` shapes of six numbers in twips, laid out as cgene_plot_shapes hands them,
// for the page to write into and cgene_shape_buffer_pixels to snap.
EMSCRIPTEN_KEEPALIVE float* cgene_shape_buffer(int count) {
  auto& page = ThePage();
  page.shape_buffer.assign(static_cast<std::size_t>(count) * 6, 0.0f);
  return page.shape_buffer.data();
}

// The shapes of the buffer snapped as cgene_plot_pixels snaps the drawing's.
EMSCRIPTEN_KEEPALIVE const float* cgene_shape_buffer_pixels(double pixels_per_twip) {
  auto& page = ThePage();
  std::vector<cgene::Shape> shapes;
  for (std::size_t i = 0; i + 6 <= page.shape_buffer.size(); i += 6) {
    const float* n = &page.shape_buffer[i];
    shapes.push_back({static_cast<cgene::Shape::Kind>(n[0]), n[1], n[2], n[3], n[4],
                      static_cast<std::uint32_t>(n[5])});
  }
  cgene::web::SnapShapes(shapes, pixels_per_twip, page.shapes);
  return page.shapes.data();
}

EMSCRIPTEN_KEEPALIVE int cgene_plot_shape_count() {
  return static_cast<int>(ThePage().workbench.Plot().Shapes().size());
}

EMSCRIPTEN_KEEPALIVE int cgene_plot_generation() {
  return static_cast<int>(ThePage().workbench.Plot().Generation());
}

EMSCRIPTEN_KEEPALIVE const char* cgene_plot_text(int index) {
  auto& page = ThePage();
  return page.Return(page.workbench.Plot().Texts().at(static_cast<std::size_t>(index)));
}

// The data file of the last run: its bytes, and the box's text it was kept for (empty when the
// last run kept none).
EMSCRIPTEN_KEEPALIVE const char* cgene_data_file() {
  return ThePage().data_lines.data();
}

EMSCRIPTEN_KEEPALIVE int cgene_data_file_size() {
  return static_cast<int>(ThePage().data_lines.size());
}

// The page offers the data file of the drawing shown: none after a run that kept none.
EMSCRIPTEN_KEEPALIVE const char* cgene_data_file_name() {
  auto& page = ThePage();
  return page.Return(page.workbench.LastDataFile());
}

// The figure code of the last run, whose record a picture carries; -1 before any run.
EMSCRIPTEN_KEEPALIVE int cgene_last_run_figure() {
  const auto* last = ThePage().workbench.LastRunSheet();
  return last == nullptr ? -1 : last->figure;
}

// The picture's layout from the places of its parts on the page, in pixels of the window, as
// JSON {"title": [l, t, w, h], "plotArea": [...], "labels": [[...], ...]} (the labels shown):
// JSON {"size": [w, h], "title": [x, y], "plot": [l, t, w, h] with the labels, "plotAt": [x, y]},
// as the window lays out its pictures.
EMSCRIPTEN_KEEPALIVE const char* cgene_picture_layout(const char* places) {
  const nlohmann::json json = nlohmann::json::parse(places);
  const auto rect = [](const nlohmann::json& r) {
    return cgene::PixelRect{r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
  };
  std::vector<cgene::PixelRect> labels;
  for (const nlohmann::json& label : json["labels"]) labels.push_back(rect(label));
  const cgene::PictureLayout laid =
      cgene::LayOutPicture(rect(json["title"]), rect(json["plotArea"]), labels);
  const nlohmann::json answer = {
      {"size", {laid.width, laid.height}},
      {"title", {laid.title_x, laid.title_y}},
      {"plot", {laid.plot.left, laid.plot.top, laid.plot.width, laid.plot.height}},
      {"plotAt", {laid.plot_x, laid.plot_y}}};
  return ThePage().Return(answer.dump());
}

// Room for the page's PNG of the plot, `size` bytes, for the page to write into.
EMSCRIPTEN_KEEPALIVE char* cgene_picture_buffer(int size) {
  auto& page = ThePage();
  page.picture.assign(static_cast<std::size_t>(size), '\0');
  return page.picture.data();
}

// The PNG in the buffer with the record of the last run in a text chunk, as the window's
// pictures carry it, so that cgene-batch --replay runs it again; before any run it stays as it
// is. Its size is cgene_picture_size().
EMSCRIPTEN_KEEPALIVE const char* cgene_picture_with_record() {
  auto& page = ThePage();
  if (const auto record = cgene::RecordOfLastRun(page.workbench)) {
    page.picture = cgene::PngWithRecord(page.picture, cgene::RecordText(*record));
  }
  return page.picture.data();
}

EMSCRIPTEN_KEEPALIVE int cgene_picture_size() {
  return static_cast<int>(ThePage().picture.size());
}

// "Download CSV": the tidy table of the sweep shown, or else of the page's runs, as cgene-batch
// --csv writes it; its size is cgene_tidy_csv_size().
EMSCRIPTEN_KEEPALIVE const char* cgene_tidy_csv() {
  auto& page = ThePage();
  const cgene::SweepResult* sweep = page.workbench.ShownSweep();
  if (sweep != nullptr && sweep == page.gathered.get()) {
    page.tidy_csv = page.gathered_table;
  } else {
    page.tidy_csv = sweep != nullptr ? cgene::SweepTable(*sweep, page.workbench.DecimalMark())
                                     : cgene::TidyTableOf(page.workbench);
  }
  return page.tidy_csv.data();
}

EMSCRIPTEN_KEEPALIVE int cgene_tidy_csv_size() {
  return static_cast<int>(ThePage().tidy_csv.size());
}

// The name the table saves under: that of the figure's picture, as a .csv ("Fig-I-2-1.csv"),
// for the sweep shown or else the last run; empty before any run.
EMSCRIPTEN_KEEPALIVE const char* cgene_tidy_csv_name() {
  auto& page = ThePage();
  const cgene::SweepResult* sweep = page.workbench.ShownSweep();
  const auto* last = page.workbench.LastRunSheet();
  const int figure = sweep != nullptr ? sweep->plan.figure : last != nullptr ? last->figure : -1;
  if (figure < 0) return page.Return("");
  const std::string picture = cgene::PictureFileName(cgene::FigureCaption(figure));
  return page.Return(picture.substr(0, picture.rfind('.')) + ".csv");
}

// The sweep dialog for the figure shown, as JSON {"title", "texts": {"row", "from", "to",
// "count", "spacing", "even", "logarithmic", "replicates", "first_seed", "note", "run",
// "cancel"}, "rows": [{"row", "name", "from", "to", "count", "logarithmic", "replicates",
// "firstSeed"}, ...]}: its words, as the window's dialog has them without their Alt keys, and
// the rows it offers with the sweep it proposes for each.
EMSCRIPTEN_KEEPALIVE const char* cgene_sweep_dialog() {
  auto& page = ThePage();
  const cgene::WindowState& state = page.workbench.State();
  const cgene::SweepDialogTexts& words = cgene::kSweepDialogTexts;
  nlohmann::json rows = nlohmann::json::array();
  for (const int row : cgene::SweepableRows(state)) {
    const cgene::SweepFields proposed = cgene::ProposedSweep(state, row);
    rows.push_back({{"row", row},
                    {"name", state.Row(row).name},
                    {"from", proposed.from},
                    {"to", proposed.to},
                    {"count", proposed.count},
                    {"logarithmic", proposed.spacing == cgene::Spacing::kLogarithmic},
                    {"replicates", proposed.replicates},
                    {"firstSeed", proposed.first_seed}});
  }
  const int figure = cgene::ParseFigureCode(state.title_tag);
  const nlohmann::json dialog = {
      {"title", figure < 0 ? "" : cgene::SweepDialogTitle(cgene::FigureCaption(figure))},
      {"texts",
       {{"row", cgene::PlainLabel(words.row)},
        {"from", cgene::PlainLabel(words.from)},
        {"to", cgene::PlainLabel(words.to)},
        {"count", cgene::PlainLabel(words.count)},
        {"spacing", cgene::PlainLabel(words.spacing)},
        {"even", words.even},
        {"logarithmic", words.logarithmic},
        {"replicates", cgene::PlainLabel(words.replicates)},
        {"first_seed", cgene::PlainLabel(words.first_seed)},
        {"note", words.note},
        {"run", words.run},
        {"cancel", words.cancel}}},
      {"rows", rows}};
  return page.Return(dialog.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The words of "Sweep view...", as JSON {"title", "family", "summary", "statistic", "level",
// "show", "cancel", "choices": [the statistics' words, in the order offered], "levelled": [the
// choices that take a level]}, as the window's
// dialog has them without their Alt keys.
EMSCRIPTEN_KEEPALIVE const char* cgene_sweep_view_texts() {
  const cgene::SweepViewTexts& words = cgene::kSweepViewTexts;
  nlohmann::json choices = nlohmann::json::array();
  nlohmann::json levelled = nlohmann::json::array();
  for (std::size_t k = 0; k < cgene::kStatisticChoices.size(); ++k) {
    choices.push_back(cgene::kStatisticChoices[k].text);
    if (cgene::kStatisticChoices[k].takes_level) levelled.push_back(k);
  }
  const nlohmann::json texts = {{"title", words.title},
                                {"family", cgene::PlainLabel(words.family)},
                                {"summary", cgene::PlainLabel(words.summary)},
                                {"statistic", cgene::PlainLabel(words.statistic)},
                                {"level", cgene::PlainLabel(words.level)},
                                {"show", words.show},
                                {"cancel", words.cancel},
                                {"choices", choices},
                                {"levelled", levelled}};
  return ThePage().Return(texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The summary of the sweep shown by statistic `choice` (from 0) and the level typed, laid out
// for the plot area, as JSON {"refused": sentence} or {"picture": SummaryPictureJson}: the
// summary of the sweep's tidy table, which cgene-batch's --summary of the sweep is too.
EMSCRIPTEN_KEEPALIVE const char* cgene_sweep_summary(int choice, const char* level) {
  auto& page = ThePage();
  const cgene::SweepResult* sweep = page.workbench.ShownSweep();
  nlohmann::json answer;
  const auto statistic = cgene::StatisticOfChoice(static_cast<std::size_t>(choice), level,
                                                  page.workbench.DecimalMark());
  if (const auto* why = std::get_if<std::string>(&statistic)) {
    answer = {{"refused", *why}};
  } else if (sweep == nullptr || sweep != page.gathered.get()) {
    answer = {{"refused", "No sweep is shown."}};
  } else {
    auto summary = cgene::SummariseSweepTable(page.gathered_table,
                                              std::get<cgene::SummaryStatistic>(statistic));
    if (const auto* damaged = std::get_if<std::string>(&summary)) {
      answer = {{"refused", cgene::RefusalSentence(*damaged)}};
    } else {
      const cgene::DisplayList& plot = page.workbench.Plot();
      answer = {
          {"picture", cgene::web::SummaryPictureJson(cgene::LayOutSummary(
                          std::get<cgene::SweepSummary>(summary), plot.Width(), plot.Height()))}};
    }
  }
  return page.Return(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The sweep of the dialog's fields for the page's pool of workers, as JSON {"refused": why}
// when it cannot run, else {"plan", "runs", "seed" (the one every run takes), "maxPoints",
// "header" (its tidy table's header)}. Nothing runs.
EMSCRIPTEN_KEEPALIVE const char* cgene_sweep_plan(int row, const char* from, const char* to,
                                                  const char* count, int logarithmic,
                                                  const char* replicates, const char* first_seed) {
  auto& page = ThePage();
  const cgene::SweepFields typed{
      row,
      from,
      to,
      count,
      logarithmic != 0 ? cgene::Spacing::kLogarithmic : cgene::Spacing::kLinear,
      replicates,
      first_seed};
  const char mark = page.workbench.DecimalMark();
  auto plan = cgene::SweepPlanOfFields(page.workbench.State(), typed, mark);
  nlohmann::json answer;
  if (const auto* why = std::get_if<std::string>(&plan)) {
    answer = {{"refused", *why}};
  } else {
    // The values as the sheet keeps them, each number once, as RunSweep runs them.
    const cgene::TidiedSweep tidied = cgene::TidySweptValues(std::get<cgene::SweepPlan>(plan));
    const cgene::SweepPlan& made = tidied.plan;
    // One seed for every run, the clock's where none is fixed, as RunSweep takes it.
    answer = {{"plan", cgene::web::PlanJson(made)},
              {"runs", cgene::RunCount(made)},
              {"seed", page.workbench.Seeds().Next()},
              {"maxPoints", cgene::kMaxSweepPoints},
              {"header", cgene::SweepTableHeader(made, mark)},
              {"tidied", tidied.told.empty() ? "" : cgene::RefusalSentence(tidied.told)}};
  }
  return page.Return(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The schedule of a sweep of `runs` runs for the page's pool of workers: which run each free
// worker takes next, with the most points it may keep, and when the sweep is done or refused,
// as the core's own sweep and the module's take them.
EMSCRIPTEN_KEEPALIVE void cgene_schedule_begin(double runs, double max_points) {
  ThePage().schedule.emplace(static_cast<std::size_t>(runs), static_cast<std::size_t>(max_points));
}

// The next run to hand out, as JSON {"run", "mostPoints"}, or null while the runs handed out
// must end first and once the sweep is over.
EMSCRIPTEN_KEEPALIVE const char* cgene_schedule_next() {
  auto& page = ThePage();
  const auto task = page.schedule->NextTask();
  const nlohmann::json answer =
      task ? nlohmann::json{{"run", task->run}, {"mostPoints", task->most_points}} : nullptr;
  return page.Return(answer.dump());
}

// A run handed out has ended: finished with `points` kept, or cut short when it had `points`.
EMSCRIPTEN_KEEPALIVE void cgene_schedule_ended(double run, int finished, double points) {
  auto& schedule = *ThePage().schedule;
  const auto k = static_cast<std::size_t>(run);
  const auto kept = static_cast<std::size_t>(points);
  if (finished != 0) {
    schedule.Finished(k, kept);
  } else {
    schedule.CutShort(k, kept);
  }
}

// Where the sweep stands, as JSON {"done", "refused" (the sentence that refuses it, or null)}.
EMSCRIPTEN_KEEPALIVE const char* cgene_schedule_state() {
  auto& page = ThePage();
  const auto& refusal = page.schedule->Refusal();
  const nlohmann::json answer = {
      {"done", page.schedule->Done()},
      {"refused", refusal ? nlohmann::json(cgene::RefusalSentence(*refusal)) : nullptr}};
  return page.Return(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Run `k` of a sweep's plan (its JSON, as cgene_sweep_plan gives it) on this instance, for the
// page's pool, with the seed every run takes and a run's bound of points;
// as JSON {"finished", "points", "usedValues", "messages", "tookSeed", "labels" (its axis
// labels as it left them), "rows" (its rows of the tidy table)}. Its drawing is
// cgene_pool_run_shapes' until the next run.
EMSCRIPTEN_KEEPALIVE const char* cgene_pool_run(const char* plan_json, int k, double seed,
                                                double max_points) {
  auto& page = ThePage();
  page.pool_plan = cgene::web::PlanOfJson(nlohmann::json::parse(plan_json));
  page.pool_run_index = static_cast<std::size_t>(k);
  cgene::SweepSettings settings;
  settings.drawing = cgene::Drawing::kKept;
  settings.decimal_mark = page.workbench.DecimalMark();
  settings.seed = static_cast<std::uint32_t>(seed);
  settings.max_points = static_cast<std::size_t>(max_points);
  page.pool_run = cgene::RunOfSweep(page.pool_plan, page.pool_run_index, settings);
  const cgene::SweepRun& run = page.pool_run;
  nlohmann::json answer = {{"finished", run.finished},
                           {"points", run.points.log.Points().size()},
                           {"usedValues", run.used_values},
                           {"messages", run.messages},
                           {"tookSeed", run.took_seed},
                           {"labels", cgene::web::LabelsJson(run.labels)},
                           {"rows", cgene::SweepTableRows(page.pool_plan, page.pool_run_index, run,
                                                          settings.decimal_mark)}};
  // A replicate's points go to the page, whose core sums them up into the mean and band.
  if (!page.pool_plan.seeds.empty()) {
    answer["runLength"] = run.run_length;
    answer["bandPoints"] = cgene::web::PointsJson(run.points.log);
  }
  return page.Return(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

EMSCRIPTEN_KEEPALIVE int cgene_pool_run_shape_count() {
  return static_cast<int>(ThePage().pool_run.plot.Shapes().size());
}

// The drawing of the pool's last run, six numbers a shape in twips as cgene_plot_shapes has
// them; its texts as a JSON array.
EMSCRIPTEN_KEEPALIVE const float* cgene_pool_run_shapes() {
  auto& page = ThePage();
  page.shapes.clear();
  for (const cgene::Shape& shape : page.pool_run.plot.Shapes()) {
    page.shapes.insert(page.shapes.end(), {static_cast<float>(shape.kind), shape.x1, shape.y1,
                                           shape.x2, shape.y2, static_cast<float>(shape.text)});
  }
  return page.shapes.data();
}

EMSCRIPTEN_KEEPALIVE const char* cgene_pool_run_texts() {
  auto& page = ThePage();
  const nlohmann::json texts = page.pool_run.plot.Texts();
  return page.Return(texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Room for a text of `size` bytes handed in by the page, too long for the stack that a call's
// text arguments take.
EMSCRIPTEN_KEEPALIVE char* cgene_text_buffer(int size) {
  auto& page = ThePage();
  page.text_in.assign(static_cast<std::size_t>(size), '\0');
  return page.text_in.data();
}

// Shows a sweep that the pool ran, gathered in the order of its runs: the text buffer's JSON
// {"plan", "seed",
// "cancelled", "table", "runs": [{"finished", "usedValues", "messages", "tookSeed", "labels",
// "texts"}, ...]}, each run's drawing in turn in the shape buffer (cgene_shape_buffer) before the
// call that adds it, cgene_gathered_run(k), then cgene_show_gathered_sweep shows it until the next
// run.
EMSCRIPTEN_KEEPALIVE void cgene_gathered_sweep() {
  auto& page = ThePage();
  const nlohmann::json json = nlohmann::json::parse(page.text_in);
  auto sweep = std::make_shared<cgene::SweepResult>();
  sweep->plan = cgene::web::PlanOfJson(json["plan"]);
  sweep->cancelled = json["cancelled"].get<bool>();
  sweep->runs.resize(json["runs"].size());
  for (std::size_t k = 0; k < sweep->runs.size(); ++k) {
    const nlohmann::json& from = json["runs"][k];
    cgene::SweepRun& run = sweep->runs[k];
    run.finished = from["finished"].get<bool>();
    run.used_values = from["usedValues"].get<std::vector<std::string>>();
    run.messages = from["messages"].get<std::vector<std::string>>();
    run.took_seed = from["tookSeed"].get<bool>();
    run.labels = cgene::web::LabelsOfJson(from["labels"]);
    if (run.took_seed) sweep->seed = json["seed"].get<std::uint32_t>();
    if (from.contains("bandPoints")) {
      run.run_length = from["runLength"].get<double>();
      cgene::web::ReadPoints(from["bandPoints"], run.points.log);
    }
  }
  page.gathered_table = json["table"].get<std::string>();
  page.gathered = std::move(sweep);
}

// Run k's drawing, from the shape buffer, into the gathered sweep; its texts as a JSON array.
EMSCRIPTEN_KEEPALIVE void cgene_gathered_run(int k, const char* texts_json) {
  auto& page = ThePage();
  cgene::SweepRun& run = page.gathered->runs.at(static_cast<std::size_t>(k));
  cgene::web::Redraw(page.shape_buffer,
                     nlohmann::json::parse(texts_json).get<std::vector<std::string>>(), run.plot);
}

// The gathered sweep in the plot area, its runs on one axis; JSON {"messages": [texts the runs
// showed]}.
EMSCRIPTEN_KEEPALIVE const char* cgene_show_gathered_sweep() {
  auto& page = ThePage();
  cgene::DrawOnOneAxis(*page.gathered);
  const nlohmann::json answer = {{"messages", cgene::web::MessagesOfRuns(*page.gathered)}};
  page.workbench.ShowSweep(page.gathered);
  ++page.sweeps;
  return page.Return(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The number of the sweep shown, from 1, which changes with every sweep; 0 while the plot
// area shows the last run instead.
EMSCRIPTEN_KEEPALIVE int cgene_sweep_shown() {
  auto& page = ThePage();
  return page.workbench.ShownSweep() != nullptr ? page.sweeps : 0;
}

// The colours and legend of the sweep shown, as JSON {"colours": ["#rrggbb" for every run, in
// the order of the runs], "legend": {"title", "lines": [{"colour", "text"}, ...], "colourBar"}};
// past kMaxLegendLines runs the legend's two lines are the ends of a colour bar of every run's
// colour.
EMSCRIPTEN_KEEPALIVE const char* cgene_sweep_drawing(double pixels_per_twip) {
  auto& page = ThePage();
  const cgene::SweepResult* sweep = page.workbench.ShownSweep();
  if (sweep == nullptr) return page.Return("null");
  // Replicates' means and bands, drawn at the size the pool's runs drew at.
  nlohmann::json bands = nlohmann::json::array();
  const std::vector<cgene::DisplayList> drawings = cgene::BandDrawings(
      *sweep, cgene::DisplayList::kDefaultWidth, cgene::DisplayList::kDefaultHeight);
  for (std::size_t group = 0; group < drawings.size(); ++group) {
    std::vector<float> pixels;
    cgene::web::SnapShapes(drawings[group].Shapes(), pixels_per_twip, pixels);
    const std::size_t first_run = group * sweep->plan.seeds.size();
    bands.push_back({{"colour", cgene::web::CssColour(cgene::RunColour(*sweep, first_run))},
                     {"pixels", pixels}});
  }
  nlohmann::json colours = nlohmann::json::array();
  for (std::size_t k = 0; k < sweep->runs.size(); ++k) {
    colours.push_back(cgene::web::CssColour(cgene::RunColour(*sweep, k)));
  }
  const cgene::SweepLegend legend = cgene::LegendOf(*sweep);
  nlohmann::json lines = nlohmann::json::array();
  for (const cgene::SweepLegend::Line& line : legend.lines) {
    lines.push_back({{"colour", cgene::web::CssColour(line.colour)}, {"text", line.text}});
  }
  const nlohmann::json answer = {
      {"colours", colours},
      {"opacity", cgene::RunOpacity(*sweep)},
      {"bands", bands},
      {"legend", {{"title", legend.title}, {"lines", lines}, {"colourBar", legend.colour_bar}}}};
  return page.Return(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

EMSCRIPTEN_KEEPALIVE int cgene_sweep_run_shape_count(int run) {
  const cgene::DisplayList* drawing = SweepRunDrawing(run);
  return drawing == nullptr ? 0 : static_cast<int>(drawing->Shapes().size());
}

// The drawing of run `run` of the sweep shown, snapped as cgene_plot_pixels snaps the last
// run's.
EMSCRIPTEN_KEEPALIVE const float* cgene_sweep_run_pixels(int run, double pixels_per_twip) {
  auto& page = ThePage();
  page.shapes.clear();
  if (const cgene::DisplayList* drawing = SweepRunDrawing(run)) {
    cgene::web::SnapShapes(drawing->Shapes(), pixels_per_twip, page.shapes);
  }
  return page.shapes.data();
}

EMSCRIPTEN_KEEPALIVE const char* cgene_sweep_run_text(int run, int index) {
  const cgene::DisplayList* drawing = SweepRunDrawing(run);
  if (drawing == nullptr) return ThePage().Return("");
  return ThePage().Return(drawing->Texts().at(static_cast<std::size_t>(index)));
}

// Where the sweep's legend, `width` by `height` twips, stands in the plot area: the corner
// where it hides the fewest shapes of all the runs, as JSON [left, top] in twips.
EMSCRIPTEN_KEEPALIVE const char* cgene_sweep_legend_at(double width, double height) {
  auto& page = ThePage();
  const cgene::SweepResult* sweep = page.workbench.ShownSweep();
  const cgene::DisplayList& plot = page.workbench.Plot();
  const cgene::LegendRoom room{plot.Width(), plot.Height(), static_cast<float>(width),
                               static_cast<float>(height)};
  cgene::LegendCornerTally tally(room);
  if (sweep != nullptr) {
    for (const cgene::SweepRun& run : sweep->runs) tally.Count(run.plot.Shapes());
  }
  const cgene::LegendBox box = cgene::LegendBoxAt(tally.Fewest(), room);
  return page.Return(nlohmann::json::array({box.left, box.top}).dump());
}

// The plot's menu as the state offers it, as JSON [{"text", "keys", "afterSeparator",
// "offered"}, ...] in the menu's order: the window's items, keys and rules.
EMSCRIPTEN_KEEPALIVE const char* cgene_plot_menu() {
  auto& page = ThePage();
  const cgene::PlotMenuOffer offer = cgene::OfferedPlotMenuItems(
      page.workbench, !cgene::SweepableRows(page.workbench.State()).empty());
  nlohmann::json items = nlohmann::json::array();
  for (std::size_t i = 0; i < cgene::kPlotMenuItemCount; ++i) {
    const cgene::PlotMenuItem& item = cgene::kPlotMenuItems[i];
    items.push_back({{"text", item.text},
                     {"keys", item.keys},
                     {"afterSeparator", item.after_separator},
                     {"offered", offer[i]}});
  }
  return page.Return(items.dump());
}

// "Keep this run" and "Forget the kept run".
EMSCRIPTEN_KEEPALIVE void cgene_keep_run() {
  auto& page = ThePage();
  if (page.workbench.LastRunSheet() == nullptr) return;
  page.workbench.KeepRun();
  ++page.keeps;
}

EMSCRIPTEN_KEEPALIVE void cgene_forget_kept_run() {
  ThePage().workbench.ForgetKeptRun();
}

// The number of the kept run beneath the plot, from 1, which changes with every run kept; 0
// while none lies beneath: none is kept, the figure shown is not of its group, or a sweep is
// shown.
EMSCRIPTEN_KEEPALIVE int cgene_kept_shown() {
  auto& page = ThePage();
  if (page.workbench.ShownSweep() != nullptr || page.workbench.KeptBeneath() == nullptr) return 0;
  return page.keeps;
}

// The legend over a kept run, as JSON {"title": "", "lines": [{"colour", "text"}, ...],
// "colourBar": false}: the kept run's words in its grey, then the run drawn now's in black.
EMSCRIPTEN_KEEPALIVE const char* cgene_kept_legend() {
  auto& page = ThePage();
  const cgene::Workbench::KeptRun* kept = page.workbench.KeptBeneath();
  if (kept == nullptr) return page.Return("null");
  nlohmann::json lines = nlohmann::json::array();
  lines.push_back({{"colour", "#a8a8a8"}, {"text", "Kept: " + cgene::RunLegend(kept->sheet)}});
  if (const auto* last = page.workbench.LastRunSheet()) {
    lines.push_back({{"colour", "#000000"}, {"text", "Now: " + cgene::RunLegend(*last)}});
  }
  const nlohmann::json legend = {{"title", ""}, {"lines", lines}, {"colourBar", false}};
  return page.Return(legend.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

EMSCRIPTEN_KEEPALIVE int cgene_kept_shape_count() {
  const cgene::Workbench::KeptRun* kept = ThePage().workbench.KeptBeneath();
  return kept == nullptr ? 0 : static_cast<int>(kept->plot.Shapes().size());
}

// The kept run's drawing snapped as cgene_plot_pixels snaps the last run's.
EMSCRIPTEN_KEEPALIVE const float* cgene_kept_pixels(double pixels_per_twip) {
  auto& page = ThePage();
  page.shapes.clear();
  if (const cgene::Workbench::KeptRun* kept = page.workbench.KeptBeneath()) {
    cgene::web::SnapShapes(kept->plot.Shapes(), pixels_per_twip, page.shapes);
  }
  return page.shapes.data();
}

EMSCRIPTEN_KEEPALIVE const char* cgene_kept_text(int index) {
  const cgene::Workbench::KeptRun* kept = ThePage().workbench.KeptBeneath();
  if (kept == nullptr) return ThePage().Return("");
  return ThePage().Return(kept->plot.Texts().at(static_cast<std::size_t>(index)));
}

// Where the kept run's legend, `width` by `height` twips, stands: the corner where it hides the
// fewest shapes of the kept run and of the run drawn over it, as JSON [left, top] in twips.
EMSCRIPTEN_KEEPALIVE const char* cgene_kept_legend_at(double width, double height) {
  auto& page = ThePage();
  const cgene::DisplayList& plot = page.workbench.Plot();
  const cgene::LegendRoom room{plot.Width(), plot.Height(), static_cast<float>(width),
                               static_cast<float>(height)};
  cgene::LegendCornerTally tally(room);
  if (const cgene::Workbench::KeptRun* kept = page.workbench.KeptBeneath()) {
    tally.Count(kept->plot.Shapes());
  }
  tally.Count(plot.Shapes());
  const cgene::LegendBox box = cgene::LegendBoxAt(tally.Fewest(), room);
  return page.Return(nlohmann::json::array({box.left, box.top}).dump());
}

// "Copy data": the last run's data-file lines, the bytes a data file of it would hold, made
// again in memory with the seed it took, also when the output box is empty. As JSON
// {"refused": why} when they are not copied, else {"size"}, the lines at cgene_copied_data().
EMSCRIPTEN_KEEPALIVE const char* cgene_copy_data() {
  auto& page = ThePage();
  page.copied_data.clear();
  const auto data = cgene::DataOfLastRun(page.workbench, cgene::kClipboardLimit);
  nlohmann::json answer;
  if (!data) {
    answer = {{"refused", "There is no run whose data could be copied."}};
  } else if (const auto why = cgene::WhyDataNotCopied(data->end)) {
    answer = {{"refused", *why}};
  } else {
    page.copied_data = data->lines;
    answer = {{"size", page.copied_data.size()}};
  }
  return page.Return(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

EMSCRIPTEN_KEEPALIVE const char* cgene_copied_data() {
  return ThePage().copied_data.data();
}

// The picture of the plot as SVG, handed in by the page in the text buffer, with the record of
// the last run, as the window's SVG pictures carry it; its size is cgene_picture_size().
EMSCRIPTEN_KEEPALIVE const char* cgene_svg_with_record() {
  auto& page = ThePage();
  page.picture = page.text_in;
  if (const auto record = cgene::RecordOfLastRun(page.workbench)) {
    page.picture = cgene::SvgWithRecord(page.picture, cgene::RecordText(*record));
  }
  return page.picture.data();
}

}  // extern "C"
