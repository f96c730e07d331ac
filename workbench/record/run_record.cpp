#include "workbench/record/run_record.h"

#include <nlohmann/json.hpp>

#include "workbench/figure_table.h"
#include "workbench/sweep/sweep.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

using nlohmann::json;

constexpr int kRecordFormat = 1;

std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '%') {
      escaped += c;
    } else {
      escaped += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return escaped;
}

std::optional<std::string> Unescape(std::string_view text) {
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = digit(text[i + 1]);
    const int low = digit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

// Reads a field of the record, naming it when it is missing or of the wrong kind.
class FieldReader {
 public:
  explicit FieldReader(const json& object) : object_(object) {}
  std::string Text(const char* key) {
    const auto it = object_.find(key);
    if (it == object_.end() || !it->is_string()) return Fail(key, "a text");
    const auto bytes = Unescape(it->get<std::string>());
    return bytes ? *bytes : Fail(key, "a text with whole %XX escapes");
  }
  bool Flag(const char* key) {
    const auto it = object_.find(key);
    if (it != object_.end() && it->is_boolean()) return it->get<bool>();
    Fail(key, "true or false");
    return false;
  }
  // A whole number from `least` to `most`, which `kind` names.
  int Whole(const char* key, int least, int most, const char* kind) {
    const auto it = object_.find(key);
    if (it != object_.end() && it->is_number_integer() && *it >= least && *it <= most) {
      return it->get<int>();
    }
    Fail(key, kind);
    return least;
  }
  // An array; none when it is missing or something else.
  const json* Array(const char* key, const char* kind) {
    const auto it = object_.find(key);
    if (it != object_.end() && it->is_array()) return &*it;
    Fail(key, kind);
    return nullptr;
  }
  const std::string& Error() const { return error_; }

 private:
  std::string Fail(const char* key, const char* kind) {
    if (error_.empty()) error_ = std::string("\"") + key + "\" is not " + kind;
    return {};
  }

  const json& object_;
  std::string error_;
};

RecordedRun RunOf(const Workbench::LastRun& sheet, std::optional<std::uint32_t> seed) {
  RecordedRun run;
  run.figure = sheet.figure;
  run.rows = sheet.rows;
  run.repeated = sheet.repeated;
  run.seed = seed;
  return run;
}

json RunFields(const RecordedRun& run) {
  json rows = json::array();
  for (const ParameterRow& row : run.rows) {
    rows.push_back({{"name", Escape(row.name)},
                    {"value", Escape(row.value)},
                    {"min", Escape(row.min)},
                    {"max", Escape(row.max)},
                    {"locked", row.locked},
                    {"mark", Escape(row.tag)}});
  }
  return {{"figure", run.figure},
          {"repeated", run.repeated},
          {"seed", run.seed ? json(*run.seed) : json(nullptr)},
          {"rows", rows}};
}

// A seed field: null or missing for none, else a 32-bit seed.
std::optional<std::string> ReadSeed(const json& fields, std::optional<std::uint32_t>& seed) {
  const auto found = fields.find("seed");
  if (found == fields.end() || found->is_null()) return std::nullopt;
  if (!found->is_number_unsigned() || *found > UINT32_MAX) return "\"seed\" is not a seed";
  seed = found->get<std::uint32_t>();
  return std::nullopt;
}

json SweepFields(const RecordedSweep& sweep) {
  json edits = json::array();
  for (const RowEdit& edit : sweep.plan.edits) {
    edits.push_back({{"row", edit.row}, {"text", Escape(edit.text)}});
  }
  json rows = json::array();
  for (const SweptRow& swept : sweep.plan.rows) {
    json values = json::array();
    for (const std::string& value : swept.values) values.push_back(Escape(value));
    rows.push_back({{"row", swept.row}, {"values", values}});
  }
  json fields = {{"figure", sweep.plan.figure},
                 {"edits", edits},
                 {"rows", rows},
                 {"seed", sweep.seed ? json(*sweep.seed) : json(nullptr)}};
  // Only a sweep of replicates names its seeds, so that the records of other sweeps read as
  // they always have.
  if (!sweep.plan.seeds.empty()) fields["seeds"] = sweep.plan.seeds;
  // A whole sweep has no such field, as before a record told the runs done; the runs are
  // numbered from 1, as the table numbers them.
  if (sweep.done) {
    json done = json::array();
    for (const std::size_t k : *sweep.done) done.push_back(k + 1);
    fields["done"] = std::move(done);
  }
  return fields;
}

// The runs done of a cancelled sweep read into `sweep`: the numbers of runs of its plan, each
// once and in order; what is wrong with them, empty when nothing is.
std::string ReadRunsDone(const json& fields_of_sweep, RecordedSweep& sweep) {
  const auto done = fields_of_sweep.find("done");
  if (done == fields_of_sweep.end()) return {};
  const std::size_t runs = RunCount(sweep.plan);
  const std::string wrong = "\"done\" is not a list of the numbers of its runs from 1 to " +
                            std::to_string(runs) + ", each once and in order";
  if (!done->is_array()) return wrong;
  std::vector<std::size_t> runs_done;
  for (const json& number : *done) {
    if (!number.is_number_unsigned() || number < 1 || number > runs) return wrong;
    const std::size_t k = number.get<std::size_t>() - 1;
    if (!runs_done.empty() && k <= runs_done.back()) return wrong;
    runs_done.push_back(k);
  }
  sweep.done = std::move(runs_done);
  return {};
}

// The seeds of a sweep's replicates read into `plan`, none when the field is missing; what is
// wrong with them, empty when nothing is.
std::string ReadReplicateSeeds(const json& fields_of_sweep, SweepPlan& plan) {
  const auto seeds = fields_of_sweep.find("seeds");
  if (seeds == fields_of_sweep.end()) return {};
  if (!seeds->is_array()) return "\"seeds\" is not a list of seeds";
  if (seeds->size() > kMaxSweepRuns) {
    return "a sweep has at most " + std::to_string(kMaxSweepRuns) + " seeds";
  }
  for (const json& seed : *seeds) {
    if (!seed.is_number_unsigned() || seed > UINT32_MAX) return "\"seeds\" holds a non-seed";
    plan.seeds.push_back(seed.get<std::uint32_t>());
  }
  return {};
}

// The edits of a sweep read into `plan`; what is wrong with them, empty when nothing is.
std::string ReadEdits(const json& edits, SweepPlan& plan) {
  if (edits.size() > kMaxSweepEdits) {
    return "a sweep types at most " + std::to_string(kMaxSweepEdits) + " edits before each run";
  }
  for (std::size_t e = 0; e < edits.size(); ++e) {
    const std::string name = "edit " + std::to_string(e + 1);
    if (!edits[e].is_object()) return name + " is not an edit";
    FieldReader fields(edits[e]);
    RowEdit edit;
    edit.row = fields.Whole("row", 1, kRowCount, "a row from 1 to 30");
    edit.text = fields.Text("text");
    if (!fields.Error().empty()) return name + ": " + fields.Error();
    plan.edits.push_back(std::move(edit));
  }
  return {};
}

// The swept rows read into `plan`, no more of them, nor of their values, than a sweep may
// have; what is wrong with them, empty when nothing is.
std::string ReadSweptRows(const json& rows, SweepPlan& plan) {
  if (rows.size() > kMaxSweptRows) return std::string(kTooManySweptRows);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string name = "swept row " + std::to_string(r + 1);
    if (!rows[r].is_object()) return name + " is not a swept row";
    FieldReader fields(rows[r]);
    SweptRow swept;
    swept.row = fields.Whole("row", 1, kRowCount, "a row from 1 to 30");
    const json* values = fields.Array("values", "a list of values");
    if (!fields.Error().empty()) return name + ": " + fields.Error();
    if (values->size() > kMaxSweepRuns) {
      return name + " has more than the " + std::to_string(kMaxSweepRuns) +
             " values a sweep may have";
    }
    for (std::size_t v = 0; v < values->size(); ++v) {
      const json& value = (*values)[v];
      auto bytes = value.is_string() ? Unescape(value.get<std::string>()) : std::nullopt;
      if (!bytes) {
        return name + ": value " + std::to_string(v + 1) + " is not a text with whole %XX escapes";
      }
      swept.values.push_back(std::move(*bytes));
    }
    plan.rows.push_back(std::move(swept));
  }
  return {};
}

// The fields of a sweep read into `sweep`, which must be one that can run; what is wrong with
// them, empty when nothing is.
std::string ReadSweep(const json& fields_of_sweep, RecordedSweep& sweep) {
  FieldReader fields(fields_of_sweep);
  sweep.plan.figure = fields.Whole("figure", 0, kFigureCount - 1, "a figure code from 0 to 30");
  const json* edits = fields.Array("edits", "a list of edits");
  const json* rows = fields.Array("rows", "a list of swept rows");
  if (!fields.Error().empty()) return fields.Error();
  if (auto error = ReadSeed(fields_of_sweep, sweep.seed)) return *error;
  if (std::string error = ReadEdits(*edits, sweep.plan); !error.empty()) return error;
  if (std::string error = ReadSweptRows(*rows, sweep.plan); !error.empty()) return error;
  if (std::string error = ReadReplicateSeeds(fields_of_sweep, sweep.plan); !error.empty()) {
    return error;
  }
  if (auto refused = SweepPlanRefused(sweep.plan)) return *refused;
  return ReadRunsDone(fields_of_sweep, sweep);
}

// The fields of one run read into `run`; what is wrong with them, empty when nothing is.
std::string ReadRun(const json& fields_of_run, RecordedRun& run) {
  FieldReader fields(fields_of_run);
  run.repeated = fields.Flag("repeated");
  const auto figure = fields_of_run.find("figure");
  if (figure == fields_of_run.end() || !figure->is_number_integer() || *figure < 0 ||
      *figure >= kFigureCount) {
    return "\"figure\" is not a figure code from 0 to 30";
  }
  run.figure = figure->get<int>();
  if (auto error = ReadSeed(fields_of_run, run.seed)) return *error;
  const auto rows = fields_of_run.find("rows");
  if (rows == fields_of_run.end() || !rows->is_array() || rows->size() != kRowCount) {
    return "\"rows\" does not hold the 30 rows of the sheet";
  }
  for (std::size_t r = 0; r < run.rows.size(); ++r) {
    if (!(*rows)[r].is_object()) return "row " + std::to_string(r + 1) + " is not a row";
    FieldReader row_fields((*rows)[r]);
    ParameterRow& row = run.rows[r];
    row.name = row_fields.Text("name");
    row.value = row_fields.Text("value");
    row.min = row_fields.Text("min");
    row.max = row_fields.Text("max");
    row.locked = row_fields.Flag("locked");
    row.tag = row_fields.Text("mark");
    if (!row_fields.Error().empty()) {
      return "row " + std::to_string(r + 1) + ": " + row_fields.Error();
    }
  }
  return fields.Error();
}

}  // namespace

std::optional<RunRecord> RecordOfLastRun(Workbench& workbench) {
  const Workbench::LastRun* last = workbench.LastRunSheet();
  if (last == nullptr) return std::nullopt;
  RunRecord record;
  static_cast<RecordedRun&>(record) = RunOf(*last, workbench.Seeds().last_used);
  if (const Workbench::KeptRun* kept = workbench.Kept())
    record.kept = RunOf(kept->sheet, kept->seed);
  if (const SweepResult* sweep = workbench.ShownSweep()) {
    record.sweep = RecordedSweep{sweep->plan, sweep->seed, std::nullopt};
    if (sweep->cancelled) {
      std::vector<std::size_t>& done = record.sweep->done.emplace();
      for (std::size_t k = 0; k < sweep->runs.size(); ++k) {
        if (sweep->runs[k].finished) done.push_back(k);
      }
    }
  }
  record.version = CGENE_VERSION;
  return record;
}

std::string RecordText(const RunRecord& record) {
  json text = {{"run_record", kRecordFormat}, {"version", Escape(record.version)}};
  text.update(RunFields(record));
  // A record without a kept run has no such field, as before there were kept runs.
  if (record.kept) text["kept"] = RunFields(*record.kept);
  // Nor one without a sweep, as before there were sweeps.
  if (record.sweep) text["sweep"] = SweepFields(*record.sweep);
  return text.dump();
}

std::variant<RunRecord, std::string> ParseRecord(std::string_view text) {
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return "it is not a run record";
  const auto format = parsed.find("run_record");
  if (format == parsed.end() || *format != kRecordFormat) return "it is not a run record";

  RunRecord record;
  FieldReader fields(parsed);
  record.version = fields.Text("version");
  if (std::string error = ReadRun(parsed, record); !error.empty()) return error;
  if (!fields.Error().empty()) return fields.Error();
  const auto kept = parsed.find("kept");
  if (kept != parsed.end()) {
    if (!kept->is_object()) return "\"kept\" is not a run";
    RecordedRun kept_run;
    if (std::string error = ReadRun(*kept, kept_run); !error.empty()) {
      return "the kept run: " + error;
    }
    record.kept = kept_run;
  }
  const auto sweep = parsed.find("sweep");
  if (sweep != parsed.end()) {
    if (!sweep->is_object()) return "\"sweep\" is not a sweep";
    RecordedSweep recorded;
    if (std::string error = ReadSweep(*sweep, recorded); !error.empty()) {
      return "the sweep: " + error;
    }
    // A sweep is shown over the last run of its own figure.
    if (recorded.plan.figure != record.figure) {
      return "the sweep: it sweeps " + std::string(FigureCaption(recorded.plan.figure)) +
             ", not the " + std::string(FigureCaption(record.figure)) + " of the last run";
    }
    record.sweep = std::move(recorded);
  }
  return record;
}

void ReplayRun(Workbench& workbench, const RecordedRun& run) {
  workbench.Seeds().fixed = run.seed;
  workbench.SelectFigure(static_cast<std::int16_t>(run.figure));
  if (!run.repeated) return;
  workbench.RestoreRows(run.rows);
  workbench.RunSimulation();
}

void Replay(Workbench& workbench, const RunRecord& record) {
  if (record.kept) {
    ReplayRun(workbench, *record.kept);
    workbench.KeepRun();
  }
  ReplayRun(workbench, record);
}

}  // namespace cgene
