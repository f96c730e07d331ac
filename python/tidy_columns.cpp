#include "python/tidy_columns.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/one_line_text.h"
#include "sheet/number_text.h"

namespace py = pybind11;

namespace cgene::python {
namespace {

// Reads the rows of a CSV text one at a time, each field a view of the text, or of the copy
// kept in `unquoted` of a quoted field that held a doubled quote.
class CsvRows {
 public:
  CsvRows(std::string_view csv, std::deque<std::string>& unquoted)
      : csv_(csv), unquoted_(unquoted) {}

  bool AtEnd() const { return at_ >= csv_.size(); }
  std::size_t RowNumber() const { return row_; }

  // The fields of the next row, or why they cannot be read.
  std::optional<std::string> Next(std::vector<std::string_view>& fields) {
    fields.clear();
    ++row_;
    for (;;) {
      const bool quoted = at_ < csv_.size() && csv_[at_] == '"';
      if (auto damage = quoted ? QuotedField(fields) : PlainField(fields)) return damage;
      if (at_ >= csv_.size()) return std::nullopt;
      const char end = csv_[at_++];
      if (end == ',') continue;
      if (end == '\r') ++at_;  // the line feed of its CR LF
      return std::nullopt;
    }
  }

 private:
  // A field up to the next comma or row end: a line feed, or a CR LF. A carriage return
  // alone is no row end, and a field that holds one is quoted: rows that end in it are refused
  // by name rather than read as one long row.
  std::optional<std::string> PlainField(std::vector<std::string_view>& fields) {
    std::size_t end = at_;
    while (end < csv_.size() && csv_[end] != ',' && csv_[end] != '\n' && !RowEndsAt(end)) {
      if (csv_[end] == '\r') {
        return "row " + std::to_string(row_) +
               " of the tidy table has a carriage return without a line feed outside quotes: "
               "its rows end in CR LF or LF";
      }
      ++end;
    }
    fields.push_back(csv_.substr(at_, end - at_));
    at_ = end;
    return std::nullopt;
  }

  bool RowEndsAt(std::size_t at) const {
    return csv_[at] == '\r' && at + 1 < csv_.size() && csv_[at + 1] == '\n';
  }

  // A field between double quotes, each quote in it doubled.
  std::optional<std::string> QuotedField(std::vector<std::string_view>& fields) {
    const std::size_t start = ++at_;
    std::string text;
    bool doubled = false;
    for (;;) {
      const std::size_t quote = csv_.find('"', at_);
      if (quote == std::string_view::npos) {
        return "row " + std::to_string(row_) + " has a quoted field that never ends";
      }
      text.append(csv_.substr(at_, quote - at_));
      at_ = quote + 1;
      if (at_ < csv_.size() && csv_[at_] == '"') {
        text += '"';
        doubled = true;
        ++at_;
        continue;
      }
      break;
    }
    if (at_ < csv_.size() && csv_[at_] != ',' && csv_[at_] != '\n' && !RowEndsAt(at_)) {
      return "row " + std::to_string(row_) + " has a quoted field followed by more than a comma";
    }
    if (doubled) {
      fields.push_back(unquoted_.emplace_back(std::move(text)));
    } else {
      fields.push_back(csv_.substr(start, at_ - 1 - start));
    }
    return std::nullopt;
  }

  std::string_view csv_;
  std::deque<std::string>& unquoted_;
  std::size_t at_ = 0;
  std::size_t row_ = 0;
};

// A number as the data file writes it, with a decimal point or, as a table saved with a decimal
// comma has it, a comma.
std::optional<double> NumberOf(std::string_view text) {
  std::string pointed;
  if (text.find(',') != std::string_view::npos) {
    pointed = std::string(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    text = pointed;
  }
  double value = 0;
  const auto [end, error] = ReadDouble(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

std::optional<long long> WholeNumberOf(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

[[noreturn]] void Refuse(const std::string& why) {
  throw py::value_error(why);
}

// The first 40 bytes of a field, cut before a character rather than inside one, its control
// characters written out (a NUL as \x00) so that the message shows the field whole.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::size_t shown = std::min(text.size(), kShown);
  const auto continues = [&text](std::size_t at) {
    return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  while (shown < text.size() && shown > 0 && continues(shown)) --shown;
  return "\"" + OneLine(text.substr(0, shown)) + (shown < text.size() ? "...\"" : "\"");
}

std::string NotUtf8(std::size_t row) {
  return "row " + std::to_string(row) + " of the tidy table is not UTF-8 text";
}

bool IsUtf8(std::string_view text) {
  PyObject* decoded =
      PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
  if (decoded == nullptr) {
    PyErr_Clear();
    return false;
  }
  Py_DECREF(decoded);
  return true;
}

// A column of texts as Python strings, a field that repeats the one above it the same string.
class TextColumn {
 public:
  TextColumn() = default;
  TextColumn(const TextColumn&) = delete;
  TextColumn& operator=(const TextColumn&) = delete;
  TextColumn(TextColumn&&) = default;
  ~TextColumn() {
    for (PyObject* text : texts_) Py_DECREF(text);
  }

  // Adds the field; false, adding nothing, when it is not UTF-8.
  bool Add(std::string_view text) {
    if (texts_.empty() || text != last_) {
      PyObject* made =
          PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
      if (made == nullptr) {
        PyErr_Clear();
        return false;
      }
      texts_.push_back(made);
      last_ = text;
    } else {
      Py_INCREF(texts_.back());
      texts_.push_back(texts_.back());
    }
    return true;
  }

  // The texts as a numpy array of objects, which takes them over.
  py::array TakeArray() {
    py::array array(py::dtype("O"),
                    std::vector<py::ssize_t>{static_cast<py::ssize_t>(texts_.size())});
    auto** slots = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      Py_XDECREF(slots[i]);
      slots[i] = texts_[i];
    }
    texts_.clear();
    return array;
  }

 private:
  std::vector<PyObject*> texts_;
  std::string_view last_;  // a view of the table, or of a field that quoting changed
};

template <typename Number>
py::array_t<Number> ArrayOf(const std::vector<Number>& numbers) {
  py::array_t<Number> array(static_cast<py::ssize_t>(numbers.size()));
  std::copy(numbers.begin(), numbers.end(), array.mutable_data());
  return array;
}

}  // namespace

py::dict TidyColumnsOf(const py::bytes& csv) {
  char* data = nullptr;
  Py_ssize_t size = 0;
  if (PyBytes_AsStringAndSize(csv.ptr(), &data, &size) != 0) throw py::error_already_set();
  std::string_view text(data, static_cast<std::size_t>(size));
  // A byte-order mark, which some editors put before UTF-8, is no part of the first name.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  if (text.empty()) Refuse("the tidy table is empty: it has no header");

  std::deque<std::string> unquoted;
  CsvRows rows(text, unquoted);
  std::vector<std::string_view> fields;
  if (auto damage = rows.Next(fields)) Refuse(*damage);
  const std::vector<std::string> names(fields.begin(), fields.end());
  if (!std::all_of(names.begin(), names.end(), IsUtf8)) Refuse(NotUtf8(1));
  const auto column = [&names](std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) Refuse("the tidy table has no column " + std::string(name));
    if (std::find(found + 1, names.end(), name) != names.end()) {
      Refuse("the tidy table has two columns " + Quoted(name));
    }
    return static_cast<std::size_t>(found - names.begin());
  };
  const std::size_t x = column("x"), y = column("y"), curve = column("curve"), run = column("run");

  std::vector<TextColumn> texts(names.size());
  std::vector<double> xs, ys;
  std::vector<long long> curves, runs;
  bool numbered_runs = true;
  while (!rows.AtEnd()) {
    if (auto damage = rows.Next(fields)) Refuse(*damage);
    const std::size_t row = rows.RowNumber();
    if (fields.size() != names.size()) {
      Refuse("row " + std::to_string(row) + " of the tidy table has " +
             std::to_string(fields.size()) + " fields, not " + std::to_string(names.size()));
    }
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (!texts[c].Add(fields[c])) Refuse(NotUtf8(row));
    }
    const auto a = NumberOf(fields[x]), b = NumberOf(fields[y]);
    const auto k = WholeNumberOf(fields[curve]);
    const auto refuse = [&fields, row](const char* what, std::size_t c, const char* is_not) {
      Refuse(std::string("the ") + what + " " + Quoted(fields[c]) + " of row " +
             std::to_string(row) + " is not " + is_not);
    };
    if (!a) refuse("x", x, "a number");
    if (!b) refuse("y", y, "a number");
    if (!k) refuse("curve", curve, "a whole number");
    xs.push_back(*a);
    ys.push_back(*b);
    curves.push_back(*k);
    if (numbered_runs) {
      // A sweep's runs are numbered from 1; a single run's table names its runs.
      const bool digits = fields[run].find_first_not_of("0123456789") == std::string_view::npos;
      const auto number = digits ? WholeNumberOf(fields[run]) : std::nullopt;
      if (number) runs.push_back(*number);
      numbered_runs = number.has_value();
    }
  }
  numbered_runs = numbered_runs && !runs.empty();

  py::dict columns;
  for (std::size_t c = 0; c < names.size(); ++c) {
    const py::str name(names[c]);
    if (c == x) {
      columns[name] = ArrayOf(xs);
    } else if (c == y) {
      columns[name] = ArrayOf(ys);
    } else if (c == curve) {
      columns[name] = ArrayOf(curves);
    } else if (c == run && numbered_runs) {
      columns[name] = ArrayOf(runs);
    } else {
      columns[name] = texts[c].TakeArray();
    }
  }
  columns["x_text"] = texts[x].TakeArray();
  columns["y_text"] = texts[y].TakeArray();
  return columns;
}

}  // namespace cgene::python
