// The low-level module _cgene: the workbench's few verbs for Python, taking and handing back
// plain values (whole numbers, texts, bytes, lists of pairs). The package cgene builds its
// tables, pictures and sweeps over it. Input that cgene-batch refuses raises CgeneError, a
// ValueError, with the line cgene-batch says, and so do the edits that the core's rule for
// scripts refuses; a run lets go of the interpreter's lock while it runs.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "run/one_line_text.h"
#include "run/path_standing.h"
#include "workbench/describe/catalogue.h"
#include "workbench/describe/description_render.h"
#include "workbench/figure_run.h"
#include "workbench/figure_table.h"
#include "workbench/record/memory_run.h"
#include "workbench/script_names.h"
#include "workbench/shared_axes.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/sweep/sweep_schedule.h"
#include "workbench/sweep/sweep_summary.h"
#include "workbench/sweep/sweep_tidying.h"
#include "workbench/table/tidy_columns.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace cgene::python {
namespace {

// A row and the text typed into it, as the package hands the edits over.
using Edit = std::pair<int, std::string>;
// A swept row and the texts typed into it, one a run.
using Swept = std::pair<int, std::vector<std::string>>;

// Input that the workbench refuses, raised in Python as cgene.CgeneError, a ValueError.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& why) {
  throw Refusal(why);
}

// A figure as a script names it: its code or caption, case and blanks aside.
int FigureCode(const std::string& name) {
  auto code = FigureOfScriptName(name);
  if (const auto* why = std::get_if<std::string>(&code)) Refuse(*why);
  return std::get<int>(code);
}

// A row of the figure by its name on the sheet, case and blanks aside.
int RowOfName(const std::string& figure, const std::string& name) {
  auto row = RowOfScriptName(FigureCode(figure), name);
  if (const auto* why = std::get_if<std::string>(&row)) Refuse(*why);
  return std::get<int>(row);
}

std::string Description(const std::string& figure, int width) {
  if (width < 20) Refuse("a description is at least 20 characters wide");
  return FigureDescriptionText(FigureCode(figure), width);
}

// The edits as a script may give them: a row outside the sheet, locked or not used by the
// figure, or a value that is no number, is refused before anything runs.
std::vector<RowEdit> CheckedEdits(int code, const std::vector<Edit>& edits) {
  std::vector<RowEdit> typed;
  for (const auto& [row, text] : edits) typed.push_back({row, text});
  if (const auto refused = ScriptedEditsRefused(code, typed)) Refuse(*refused);
  return typed;
}

// The edits that leaving their boxes tidied, as (row, typed, kept) triples.
py::list TidiedOf(const std::vector<TidiedEdit>& tidied) {
  py::list triples;
  for (const TidiedEdit& edit : tidied)
    triples.append(py::make_tuple(edit.row, edit.typed, edit.kept));
  return triples;
}

// A seed as Python gives it, a whole number of any size.
std::optional<std::uint32_t> CheckedSeed(const std::optional<py::int_>& seed) {
  if (!seed) return std::nullopt;
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(seed->ptr(), &overflow);
  if (overflow != 0 || value < 0 || value > std::numeric_limits<std::uint32_t>::max()) {
    Refuse("seed takes a whole number from 0 to 4294967295");
  }
  return static_cast<std::uint32_t>(value);
}

py::list Figures() {
  py::list figures;
  for (const ListedFigure& figure : Catalogue()) {
    py::list rows;
    for (const ListedRow& row : figure.rows) {
      rows.append(py::dict("row"_a = row.row, "name"_a = row.name, "default"_a = row.default_value,
                           "min"_a = row.min, "max"_a = row.max, "integer"_a = row.integer,
                           "locked"_a = row.locked, "meaning"_a = row.meaning));
    }
    figures.append(py::dict("code"_a = figure.code, "caption"_a = figure.caption,
                            "title"_a = figure.title, "rows"_a = rows));
  }
  return figures;
}

// A column's numbers as a numpy array that takes the vector over rather than copy it.
template <typename Number>
py::array_t<Number> ArrayOf(std::vector<Number>&& numbers) {
  if (numbers.empty()) return py::array_t<Number>(0);
  auto held = std::make_unique<std::vector<Number>>(std::move(numbers));
  const py::capsule owner(held.get(),
                          [](void* vector) { delete static_cast<std::vector<Number>*>(vector); });
  const std::vector<Number>& owned = *held.release();  // the capsule's now
  return py::array_t<Number>(static_cast<py::ssize_t>(owned.size()), owned.data(), owner);
}

// Each different text of a column as one Python text. The column holds a text once for each
// run of rows that repeat it; the same text again further down, as the times of every curve
// after the first, takes the object made when it was first met.
class DistinctTexts {
 public:
  explicit DistinctTexts(const TextColumn& column)
      : column_(column),
        slots_(std::bit_ceil(column.TextCount() + column.TextCount() / 2 + 1), kEmpty),
        objects_(column.TextCount()) {}

  // The object of the column's text `t`, which lives as long as this.
  PyObject* Of(std::size_t t) {
    const std::string_view text = column_.Text(t);
    // A text met again is most often the one after the text met last, as in a curve's times.
    const std::size_t next = last_met_ + 1;
    if (next < t && objects_[next] && column_.Text(next) == text) return Met(next);
    std::size_t slot = std::hash<std::string_view>{}(text) & (slots_.size() - 1);
    for (; slots_[slot] != kEmpty; slot = (slot + 1) & (slots_.size() - 1)) {
      if (column_.Text(slots_[slot]) == text) return Met(slots_[slot]);
    }
    slots_[slot] = t;
    objects_[t] = py::str(text.data(), text.size());
    return Met(t);
  }

 private:
  static constexpr std::size_t kEmpty = std::numeric_limits<std::size_t>::max();

  PyObject* Met(std::size_t first) {
    last_met_ = first;
    return objects_[first].ptr();
  }

  const TextColumn& column_;
  std::vector<std::size_t> slots_;   // the texts met, by their hash; open addressing
  std::vector<py::object> objects_;  // by text, for the first of each different text
  std::size_t last_met_ = kEmpty;    // the first of the text met last
};

// A column of texts as a numpy array of Python texts, each different text one object, set
// straight into the rows' places.
py::array ArrayOf(TextColumn column) {
  DistinctTexts distinct(column);
  std::vector<PyObject*> texts(column.TextCount());
  for (std::size_t t = 0; t < texts.size(); ++t) texts[t] = distinct.Of(t);
  const std::vector<std::size_t>& rows = column.Rows();
  // Made with every place empty, then each place given a reference of its own.
  py::array array(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(rows.size())});
  auto* places = static_cast<PyObject**>(array.mutable_data());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    places[r] = py::handle(texts[rows[r]]).inc_ref().ptr();
  }
  return array;
}

// The columns by name, in their order, as numpy arrays; a name given twice keeps its first
// place and its last column.
py::dict ArraysOf(TidyColumns&& columns) {
  py::dict arrays;
  for (TidyColumn& column : columns) {
    arrays[py::str(column.name)] = std::visit(
        [](auto& values) -> py::object { return ArrayOf(std::move(values)); }, column.values);
  }
  return arrays;
}

py::dict TidyColumnsOf(const py::bytes& csv, bool keep_swept_text) {
  const std::string_view text = csv;
  std::variant<TidyColumns, std::string> read;
  {
    const py::gil_scoped_release unlocked;
    read = ReadTidyTable(text, keep_swept_text ? SweptTexts::kKept : SweptTexts::kDropped);
  }
  if (const auto* why = std::get_if<std::string>(&read)) Refuse(*why);
  return ArraysOf(std::get<TidyColumns>(std::move(read)));
}

py::dict DictOf(const AxisCaptions& axes) {
  return py::dict("x"_a = axes.x, "y"_a = axes.y, "x_ends"_a = axes.x_ends,
                  "y_ends"_a = axes.y_ends);
}

// The summary of the sweep's tidy table `csv` by `statistic`, as cgene-batch --summary writes
// it of the same sweep.
py::bytes SweepSummaryOf(const py::bytes& csv, const std::string& statistic) {
  const auto parsed = ParseStatistic(statistic);
  if (const auto* why = std::get_if<std::string>(&parsed)) Refuse(*why);
  const std::string_view text = csv;
  std::variant<SweepSummary, std::string> summary;
  std::string table;
  {
    const py::gil_scoped_release unlocked;
    summary = SummariseSweepTable(text, std::get<SummaryStatistic>(parsed));
    if (const auto* made = std::get_if<SweepSummary>(&summary)) table = SummaryTable(*made);
  }
  if (const auto* why = std::get_if<std::string>(&summary)) Refuse(*why);
  return py::bytes(table);
}

// The axes that a run's labels draw, the labels given as (text, visible) pairs.
py::dict AxisCaptionsOf(const std::vector<std::pair<std::string, bool>>& labels) {
  AxisLabels axis_labels;
  if (labels.size() != axis_labels.size()) {
    Refuse("the axes have " + std::to_string(axis_labels.size()) + " labels");
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    axis_labels[i] = {labels[i].first, labels[i].second};
  }
  return DictOf(CaptionsOfAxes(axis_labels));
}

// The axes that a figure's button sets up before its run: the captions every run of the
// figure keeps, whose ends a run may then write.
py::dict FigureAxisCaptions(const std::string& figure) {
  WindowState sheet;
  ApplyFigureSetup(sheet, FigureCode(figure));
  return DictOf(CaptionsOfAxes(sheet.labels));
}

// The points of a run, which make its tidy table when it is asked for: the table of a heavy run
// is half as large again as its data file, and the points a third of it.
class RunTable {
 public:
  RunTable() = default;
  RunTable(std::optional<int> figure, RunPoints points)
      : figure_(figure), points_(std::move(points)) {}

  py::bytes Csv() const {
    std::string csv;
    {
      const py::gil_scoped_release unlocked;
      TidyTable table;
      if (figure_) table.AddRun(FigureCaption(*figure_), kDrawnRun, {}, points_);
      csv = table.Take();
    }
    return py::bytes(csv);
  }

  std::size_t PointCount() const { return points_.log.Points().size(); }

  py::dict Columns() const {
    TidyColumns columns;
    {
      const py::gil_scoped_release unlocked;
      const RunPoints none;
      columns = figure_ ? ColumnsOfDrawnRun(FigureCaption(*figure_), points_)
                        : ColumnsOfDrawnRun({}, none);
    }
    return ArraysOf(std::move(columns));
  }

 private:
  std::optional<int> figure_;  // the figure of the run drawn, none before any run
  RunPoints points_;
};

py::dict Run(const std::string& figure, const std::vector<Edit>& edits,
             const std::optional<py::int_>& seed) {
  const int code = FigureCode(figure);
  const std::vector<RowEdit> checked = CheckedEdits(code, edits);
  const auto fixed = CheckedSeed(seed);
  MemoryRun run;
  {
    const py::gil_scoped_release unlocked;
    run = RunInMemory(code, checked, fixed);
  }
  const py::object drawn = run.drawn_figure
                               ? py::object(py::str(std::string(FigureCaption(*run.drawn_figure))))
                               : py::object(py::none());
  return py::dict("figure"_a = drawn, "data"_a = py::bytes(run.data),
                  "table"_a = RunTable(run.drawn_figure, std::move(run.points)),
                  "state"_a = run.state, "messages"_a = run.messages, "seed"_a = run.seed,
                  "tidied"_a = TidiedOf(run.tidied));
}

std::vector<std::string> SweepValues(int row, const std::string& values) {
  auto swept = ParseSweptRow(std::to_string(row) + "=" + values);
  if (const auto* why = std::get_if<std::string>(&swept)) Refuse(*why);
  return std::get<SweptRow>(std::move(swept)).values;
}

SweepPlan CheckedPlan(const std::string& figure, const std::vector<Edit>& edits,
                      const std::vector<Swept>& swept, std::vector<std::uint32_t> seeds = {}) {
  SweepPlan plan;
  plan.figure = FigureCode(figure);
  plan.edits = CheckedEdits(plan.figure, edits);
  for (const auto& [row, values] : swept) plan.rows.push_back({row, values});
  plan.seeds = std::move(seeds);
  if (const auto refused = SweepPlanRefused(plan)) Refuse(*refused);
  return plan;
}

std::vector<std::uint32_t> CheckedSeeds(const std::vector<py::int_>& seeds) {
  std::vector<std::uint32_t> checked;
  for (const py::int_& seed : seeds) checked.push_back(*CheckedSeed(seed));
  return checked;
}

// The header of the sweep's table, once the plan and the seeds of its runs are found sound (of
// replicates, values times seeds within the runs a sweep may have), the values each group of
// runs types into the swept rows (one group a run without replicates), in the order of the
// runs, as the sheet keeps them, each number once; what that tidying made of the values, told
// once, and each value that its box kept as another number, as (row, typed, kept).
py::tuple SweepHeader(const std::string& figure, const std::vector<Edit>& edits,
                      const std::vector<Swept>& swept, const std::vector<py::int_>& seeds,
                      bool replicates) {
  const std::vector<std::uint32_t> checked = CheckedSeeds(seeds);
  const TidiedSweep tidied = TidySweptValues(
      CheckedPlan(figure, edits, swept, replicates ? checked : std::vector<std::uint32_t>{}));
  const SweepPlan& plan = tidied.plan;
  const std::size_t per_group = std::max<std::size_t>(plan.seeds.size(), 1);
  std::vector<std::vector<std::string>> groups(RunCount(plan) / per_group);
  for (std::size_t g = 0; g < groups.size(); ++g) groups[g] = TypedValues(plan, g * per_group);
  return py::make_tuple(py::bytes(SweepTableHeader(plan)), std::move(groups), tidied.told,
                        TidiedOf(tidied.values));
}

// The seeds of `count` replicates drawn from `first`, as cgene-batch --replicates draws them.
std::vector<std::uint32_t> ReplicateSeedsOf(long long count, const py::int_& first) {
  if (count < 1 || count > static_cast<long long>(kMaxSweepRuns)) {
    Refuse("seeds takes a count from 1 to " + std::to_string(kMaxSweepRuns) + ", not " +
           std::to_string(count));
  }
  return ReplicateSeeds(static_cast<std::size_t>(count), *CheckedSeed(first));
}

// A run of a sweep as a task names it: the values it types into the swept rows, its number in
// the sweep (from 0), its seed and the most points it may keep before it is cut short.
using SweepTask = std::tuple<std::vector<std::string>, std::size_t, py::int_, std::size_t>;

// Makes the runs of sweeps that a worker of an executor is given, one after another on one
// workbench that it keeps from run to run, as the core's own threads of a sweep do.
class SweepTasks {
 public:
  // The runs of a sweep of `rows` that `tasks` name, in turn, letting go of the interpreter's
  // lock once for them all; each run's rows of the table (none when cut short), its messages,
  // the points it kept (or had kept when it was cut short), whether it took the seed (the
  // figure is a random one), whether it finished and the values that leaving a box tidied. A
  // task is given its own run's values alone, so that what is sent to each worker stays small
  // however many runs the sweep has; the plan of that one run names the same columns as the
  // sweep's, a replicate's seed among them when the sweep has `replicates`.
  py::list Run(const std::string& figure, const std::vector<Edit>& edits,
               const std::vector<int>& rows, const std::vector<SweepTask>& tasks, bool replicates) {
    std::vector<Planned> planned;
    for (const auto& [values, k, seed, most_points] : tasks) {
      const std::optional<std::uint32_t> checked = CheckedSeed(seed);
      std::vector<std::uint32_t> replicate_seed;
      if (replicates) replicate_seed.push_back(*checked);
      planned.push_back({PlanOfRun(figure, edits, rows, values, std::move(replicate_seed)), k,
                         checked, most_points});
    }
    std::vector<Made> made(planned.size());
    {
      const py::gil_scoped_release unlocked;
      for (std::size_t i = 0; i < planned.size(); ++i) made[i] = Make(planned[i]);
    }
    py::list results;
    for (const Made& run : made) {
      results.append(py::make_tuple(py::bytes(run.table_rows), run.ran.messages,
                                    run.ran.points.log.Points().size(), run.ran.took_seed,
                                    run.ran.finished, TidiedOf(run.ran.tidied)));
    }
    return results;
  }

 private:
  struct Planned {
    SweepPlan plan;  // of the run alone
    std::size_t k;
    std::optional<std::uint32_t> seed;
    std::size_t most_points;
  };
  struct Made {
    SweepRun ran;
    std::string table_rows;
  };

  static SweepPlan PlanOfRun(const std::string& figure, const std::vector<Edit>& edits,
                             const std::vector<int>& rows, const std::vector<std::string>& values,
                             std::vector<std::uint32_t> replicate_seed) {
    if (rows.size() != values.size()) {
      Refuse("a run of a sweep takes one value for each swept row");
    }
    std::vector<Swept> run_alone;
    for (std::size_t i = 0; i < rows.size(); ++i) run_alone.push_back({rows[i], {values[i]}});
    return CheckedPlan(figure, edits, run_alone, std::move(replicate_seed));
  }

  Made Make(const Planned& task) {
    SweepSettings settings;
    settings.seed = task.seed;
    settings.max_points = task.most_points;
    Made made;
    made.ran = runner_.Run(task.plan, 0, settings);
    made.table_rows = SweepTableRows(task.plan, task.k, made.ran);
    return made;
  }

  SweepRunner runner_;
};

}  // namespace
}  // namespace cgene::python

PYBIND11_MODULE(_cgene, module) {
  using namespace cgene::python;
  module.doc() = "The workbench's verbs; the package cgene is the way to use them.";
  module.attr("__version__") = CGENE_VERSION;
  py::register_exception<Refusal>(module, "CgeneError", PyExc_ValueError);
  py::class_<RunTable>(module, "RunTable", "The points of a run, which make its tidy table.")
      .def("csv", &RunTable::Csv, "The tidy table of the run, as cgene-batch --csv writes it.")
      .def_property_readonly("point_count", &RunTable::PointCount, "The points of the run.")
      .def("columns", &RunTable::Columns,
           "The columns of the run's tidy table by name, as numpy arrays, as tidy_columns reads "
           "them from its CSV.");
  module.def("figures", &Figures, "The catalogue: each figure with its rows.");
  module.def("figure_code", &FigureCode, "figure"_a,
             "The code of a figure's code or caption, case and blanks aside.");
  module.def("row_of_name", &RowOfName, "figure"_a, "name"_a,
             "The row of the figure whose sheet name is `name`, case and blanks aside.");
  module.def("description", &Description, "figure"_a, "width"_a,
             "The figure's description as cgene-batch --describe prints it, `width` wide.");
  module.def("run", &Run, "figure"_a, "edits"_a, "seed"_a = py::none(),
             "A figure's button, the edits (row, text) and one repeat after them.");
  module.def("sweep_values", &SweepValues, "row"_a, "values"_a,
             "The texts of FROM:TO:COUNT[:log] or V1,V2,... for a row.");
  module.def("sweep_header", &SweepHeader, "figure"_a, "edits"_a, "swept"_a, "seeds"_a,
             "replicates"_a,
             "The header of a sweep's table, the values of each group of its runs as the sheet "
             "keeps them, what was told of their tidying and the values tidied, once the plan "
             "and the seeds are found sound.");
  module.def("replicate_seeds", &ReplicateSeedsOf, "count"_a, "first"_a,
             "The seeds of `count` replicates drawn from `first`: first, first + 1, ...");
  module.def("row_outside_sheet", &cgene::RowOutsideSheet, "row"_a,
             "What is said of a row number outside the sheet.");
  py::class_<SweepTasks>(module, "SweepTasks",
                         "The runs of sweeps that a worker makes, on one workbench it keeps; "
                         "for one thread at a time.")
      .def(py::init<>())
      .def("run", &SweepTasks::Run, "figure"_a, "edits"_a, "rows"_a, "tasks"_a,
           "replicates"_a = false,
           "The runs of a sweep that the tasks (values, run from 0, seed, most points) name, "
           "each cut short past its most points, a replicate's seed in its table rows when "
           "the sweep has replicates: for each its table rows, messages, points, whether it "
           "took the seed, whether it finished and the values that leaving a box tidied.");
  py::class_<cgene::SweepSchedule::Task>(module, "SweepTask", "A run of a sweep to make.")
      .def_readonly("run", &cgene::SweepSchedule::Task::run, "The run, from 0.")
      .def_readonly("most_points", &cgene::SweepSchedule::Task::most_points,
                    "The run is cut short once it has kept more points.");
  py::class_<cgene::SweepSchedule>(module, "SweepSchedule",
                                   "The order of a sweep's runs and the bound on their points.")
      .def(py::init<std::size_t, std::size_t>(), "runs"_a, "max_points"_a)
      .def("next_task", &cgene::SweepSchedule::NextTask,
           "The next task to start, or None until the tasks in progress have ended.")
      .def("finished", &cgene::SweepSchedule::Finished, "run"_a, "points"_a,
           "A task's run finished, having kept `points`.")
      .def("cut_short", &cgene::SweepSchedule::CutShort, "run"_a, "points"_a,
           "A task's run was cut short past its most points, having kept `points`.")
      .def_property_readonly("done", &cgene::SweepSchedule::Done,
                             "Every run has finished, within the bound.")
      .def_property_readonly("refusal", &cgene::SweepSchedule::Refusal,
                             "The line that refuses the sweep, or None.");
  module.def("kind_of_file", &cgene::KindOfFile, "mode"_a,
             "What stands at a path of that mode, as a message names it: \"a named pipe\", ...");
  module.def("one_line", &cgene::OneLine, "text"_a,
             "The text as a message shows it, its control characters written out.");
  module.attr("MAX_SWEEP_RUNS") = cgene::kMaxSweepRuns;
  module.attr("MAX_SWEEP_POINTS") = cgene::kMaxSweepPoints;
  module.def("tidy_columns", &TidyColumnsOf, "csv"_a, "keep_swept_text"_a = false,
             "The columns of a tidy table's CSV bytes, by name, as numpy arrays; with "
             "keep_swept_text, the texts of a sweep's swept rows beside their numbers.");
  module.def("sweep_summary", &SweepSummaryOf, "csv"_a, "statistic"_a,
             "The summary of a sweep's tidy table by a statistic, as cgene-batch --summary "
             "writes it.");
  module.def("axis_captions", &AxisCaptionsOf, "labels"_a,
             "The axes that a run's 12 labels, (text, visible) pairs, draw: the x caption, the "
             "curves' captions, and the numbers at the axes' ends or None.");
  module.def("figure_axis_captions", &FigureAxisCaptions, "figure"_a,
             "The axes that a figure's button sets up, as axis_captions gives them.");
}
