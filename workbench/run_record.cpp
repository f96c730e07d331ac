#include "workbench/run_record.h"

#include <nlohmann/json.hpp>

#include "workbench/figure_table.h"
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
  const auto seed = fields_of_run.find("seed");
  if (seed != fields_of_run.end() && !seed->is_null()) {
    if (!seed->is_number_unsigned() || *seed > UINT32_MAX) return "\"seed\" is not a seed";
    run.seed = seed->get<std::uint32_t>();
  }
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
  record.version = CGENE_VERSION;
  return record;
}

std::string RecordText(const RunRecord& record) {
  json text = {{"run_record", kRecordFormat}, {"version", Escape(record.version)}};
  text.update(RunFields(record));
  // A record without a kept run has no such field, as before there were kept runs.
  if (record.kept) text["kept"] = RunFields(*record.kept);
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
