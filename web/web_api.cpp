// The page's one way into the core: plain functions that JavaScript calls, each a click, a
// keystroke or a lost focus of the window, or a look at what the window shows.
//
// A text handed back stays valid until the next call that hands back a text.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "run/display_list.h"
#include "run/message_sink.h"
#include "sheet/window_state.h"
#include "workbench/description_render.h"
#include "workbench/figure_table.h"
#include "workbench/focus_chain.h"
#include "workbench/layout_json.h"
#include "workbench/message_record.h"
#include "workbench/page_tips.h"
#include "workbench/picture_layout.h"
#include "workbench/picture_name.h"
#include "workbench/picture_record.h"
#include "workbench/row_tips.h"
#include "workbench/run_record.h"
#include "workbench/shape_pixels.h"
#include "workbench/state_json.h"
#include "workbench/sweep.h"
#include "workbench/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene::web {
namespace {

struct Page {
  // The page shows each message as a modal dialog once the click that raised it is handled.
  RecordingMessages unseen;
  MessageRecord messages{unseen};
  Workbench workbench{messages};
  std::string data_lines;
  std::vector<float> shapes;
  std::vector<float> shape_buffer;  // shapes handed in by the page, to be snapped
  // A picture of the plot, handed in by the page and handed back with the run record.
  std::string picture;
  std::string tidy_csv;
  std::string returned;

  Page() {
    workbench.KeepDataInMemory(data_lines);
    // For "Download CSV": the tidy table of the runs.
    workbench.LogPoints();
  }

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

}  // namespace
}  // namespace cgene::web

using cgene::web::ThePage;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* cgene_layout() {
  return ThePage().Return(cgene::LayoutJson());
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
  if (code < 0 || code >= cgene::kFigureCount) return ThePage().Return("");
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

// The state JSON, as cgene-batch --state prints it.
EMSCRIPTEN_KEEPALIVE const char* cgene_state() {
  auto& page = ThePage();
  return page.Return(cgene::StateJson(page.workbench.State(), page.messages.Texts(),
                                      page.workbench.Seeds().last_used));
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
// (workbench/shape_pixels.h): six numbers a shape (kind; a line's end pixels x1, y1, x2, y2; a
// circle's centre pixel x, y and its radius in pixels, then 0; a text's place x, y, then 0, 0;
// the index of a text), valid until the next call.
EMSCRIPTEN_KEEPALIVE const float* cgene_plot_pixels(double pixels_per_twip) {
  auto& page = ThePage();
  cgene::web::SnapShapes(page.workbench.Plot().Shapes(), pixels_per_twip, page.shapes);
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
  page.tidy_csv = sweep != nullptr ? cgene::SweepTable(*sweep, page.workbench.DecimalMark())
                                   : cgene::TidyTableOf(page.workbench);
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

}  // extern "C"
