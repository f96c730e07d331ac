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

}  // namespace

std::optional<RunRecord> RecordOfLastRun(Workbench& workbench) {
  const Workbench::LastRun* last = workbench.LastRunSheet();
  if (last == nullptr) return std::nullopt;
  RunRecord record;
  record.figure = last->figure;
  record.rows = last->rows;
  record.repeated = last->repeated;
  record.seed = workbench.Seeds().last_used;
  record.version = CGENE_VERSION;
  return record;
}

std::string RecordText(const RunRecord& record) {
  json rows = json::array();
  for (const ParameterRow& row : record.rows) {
    rows.push_back({{"name", Escape(row.name)},
                    {"value", Escape(row.value)},
                    {"min", Escape(row.min)},
                    {"max", Escape(row.max)},
                    {"locked", row.locked},
                    {"mark", Escape(row.tag)}});
  }
  const json text = {{"run_record", kRecordFormat},
                     {"version", Escape(record.version)},
                     {"figure", record.figure},
                     {"repeated", record.repeated},
                     {"seed", record.seed ? json(*record.seed) : json(nullptr)},
                     {"rows", rows}};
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
  record.repeated = fields.Flag("repeated");
  const auto figure = parsed.find("figure");
  if (figure == parsed.end() || !figure->is_number_integer() || *figure < 0 ||
      *figure >= kFigureCount) {
    return "\"figure\" is not a figure code from 0 to 30";
  }
  record.figure = figure->get<int>();
  const auto seed = parsed.find("seed");
  if (seed != parsed.end() && !seed->is_null()) {
    if (!seed->is_number_unsigned() || *seed > UINT32_MAX) return "\"seed\" is not a seed";
    record.seed = seed->get<std::uint32_t>();
  }
  const auto rows = parsed.find("rows");
  if (rows == parsed.end() || !rows->is_array() || rows->size() != kRowCount) {
    return "\"rows\" does not hold the 30 rows of the sheet";
  }
  for (std::size_t r = 0; r < record.rows.size(); ++r) {
    if (!(*rows)[r].is_object()) return "row " + std::to_string(r + 1) + " is not a row";
    FieldReader row_fields((*rows)[r]);
    ParameterRow& row = record.rows[r];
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
  if (!fields.Error().empty()) return fields.Error();
  return record;
}

void Replay(Workbench& workbench, const RunRecord& record) {
  workbench.Seeds().fixed = record.seed;
  workbench.SelectFigure(static_cast<std::int16_t>(record.figure));
  if (!record.repeated) return;
  workbench.RestoreRows(record.rows);
  workbench.RunSimulation();
}

}  // namespace cgene
