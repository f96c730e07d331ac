#include "workbench/table/tidy_columns.h"

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <optional>
#include <utility>

#include "run/one_line_text.h"
#include "sheet/number_text.h"
#include "sheet/strict_number.h"
#include "workbench/table/tidy_table.h"

namespace cgene {

std::size_t TextColumn::AddText(std::string_view text) {
  characters_ += text;
  ends_.push_back(characters_.size());
  return ends_.size() - 1;
}

void TextColumn::AddRow(std::string_view text) {
  if (!AddRepeat(text)) AddRowOf(AddText(text));
}

bool TextColumn::AddRepeat(std::string_view text) {
  if (rows_.empty() || Text(rows_.back()) != text) return false;
  AddRowOf(rows_.back());
  return true;
}

std::string_view TextColumn::Text(std::size_t text) const {
  const std::size_t start = text == 0 ? 0 : ends_[text - 1];
  return std::string_view(characters_).substr(start, ends_[text] - start);
}

bool TextColumn::operator==(const TextColumn& other) const {
  return rows_.size() == other.rows_.size() &&
         std::equal(rows_.begin(), rows_.end(), other.rows_.begin(),
                    [this, &other](std::size_t mine, std::size_t theirs) {
                      return Text(mine) == other.Text(theirs);
                    });
}

namespace {

// Reads the rows of a CSV text one at a time, each field a view of the text, or of a copy of a
// quoted field that held a doubled quote, kept until the next row is read.
class CsvRows {
 public:
  explicit CsvRows(std::string_view csv) : csv_(csv) {}

  bool AtEnd() const { return at_ >= csv_.size(); }
  std::size_t RowNumber() const { return row_; }

  // The fields of the next row, or why they cannot be read.
  std::optional<std::string> Next(std::vector<std::string_view>& fields) {
    fields.clear();
    unquoted_.clear();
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
  std::deque<std::string> unquoted_;  // the fields of the row that quoting changed
  std::size_t at_ = 0;
  std::size_t row_ = 0;
};

// A number as the data file writes it, whole: with a decimal point or, as a table saved with a
// decimal comma has it, a comma. The data file writes a point beyond the 64-bit range as an
// infinity ("inf"), which the sheet's strict reader of a double refuses: the table reads it.
std::optional<double> TableNumber(std::string_view text) {
  std::string pointed;
  if (text.find(',') != std::string_view::npos) {
    pointed = std::string(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    text = pointed;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = ReadDouble(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A sweep's runs are numbered from 1, in digits alone; a single run's table names its runs.
std::optional<std::int64_t> RunNumber(std::string_view text) {
  if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return StrictWhole<std::int64_t>(text);
}

// The length of the UTF-8 character that starts at text[at], or 0 when no well-formed one does
// (an overlong form, a surrogate, a code point past U+10FFFF, a byte out of place).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  // The range of the first byte after the lead, which rules out the ill-formed sequences.
  unsigned char low = 0x80, high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {  // ASCII, as the most of a table is
      ++at;
      continue;
    }
    const std::size_t length = Utf8Length(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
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

// Where the tidy table's columns that are read as numbers stand in its header. A table saved
// before it named each series has no series column: kNoColumn stands for it.
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
struct NumberedColumns {
  std::size_t x, y, curve, run, series;
};

// The header's names, or why they are no tidy table's.
std::variant<std::vector<std::string>, std::string> HeaderOf(CsvRows& rows) {
  std::vector<std::string_view> fields;
  if (auto damage = rows.Next(fields)) return *std::move(damage);
  if (!std::all_of(fields.begin(), fields.end(), IsUtf8)) return NotUtf8(1);
  return std::vector<std::string>(fields.begin(), fields.end());
}

// Where x, y, curve, run and series stand among the names, or why the header is no tidy
// table's: each of them at most once, and all but series there.
std::variant<NumberedColumns, std::string> NumberedColumnsOf(
    const std::vector<std::string>& names) {
  constexpr std::array<std::string_view, 5> kNumbered = {"x", "y", "curve", "run", "series"};
  constexpr std::size_t kOptional = 1;  // the last of them, series
  std::array<std::size_t, kNumbered.size()> at{};
  for (std::size_t i = 0; i < kNumbered.size(); ++i) {
    const auto found = std::find(names.begin(), names.end(), kNumbered[i]);
    at[i] = found == names.end() ? kNoColumn : static_cast<std::size_t>(found - names.begin());
    if (found == names.end() && i < kNumbered.size() - kOptional) {
      return "the tidy table has no column " + std::string(kNumbered[i]);
    }
    if (found != names.end() && std::find(found + 1, names.end(), kNumbered[i]) != names.end()) {
      return "the tidy table has two columns " + Quoted(kNumbered[i]);
    }
  }
  return NumberedColumns{at[0], at[1], at[2], at[3], at[4]};
}

// The numbers of a column whose every text is one, each text read once; none when a text is
// no number, or the column has no rows.
template <typename Number, typename Read>
std::optional<std::vector<Number>> NumbersOf(const TextColumn& texts, Read read) {
  if (texts.Rows().empty()) return std::nullopt;
  std::vector<Number> of_text(texts.TextCount());
  for (std::size_t t = 0; t < of_text.size(); ++t) {
    const auto number = read(texts.Text(t));
    if (!number) return std::nullopt;
    of_text[t] = *number;
  }
  std::vector<Number> numbers;
  numbers.reserve(texts.Rows().size());
  for (const std::size_t text : texts.Rows()) numbers.push_back(of_text[text]);
  return numbers;
}

// A swept column as numbers when every field is one: a replicate's seed a whole number, a
// swept row's value a number as the data file writes it.
std::optional<ColumnValues> SweptNumbersOf(std::string_view name, const TextColumn& texts) {
  if (name == kSeedColumn) {
    if (auto seeds = NumbersOf<std::int64_t>(texts, RunNumber)) return *std::move(seeds);
    return std::nullopt;
  }
  if (auto values = NumbersOf<double>(texts, TableNumber)) return *std::move(values);
  return std::nullopt;
}

// The table's columns as its rows are read into them.
class ColumnsRead {
 public:
  ColumnsRead(std::vector<std::string> names, NumberedColumns numbered, SweptTexts swept_texts)
      : names_(std::move(names)),
        numbered_(numbered),
        swept_texts_(swept_texts),
        texts_(names_.size()) {}

  // Adds the fields of row `row`, or says why they are no row of the table.
  std::optional<std::string> AddRow(const std::vector<std::string_view>& fields, std::size_t row) {
    if (fields.size() != names_.size()) {
      return "row " + std::to_string(row) + " of the tidy table has " +
             std::to_string(fields.size()) + " fields, not " + std::to_string(names_.size());
    }
    // A field is checked for UTF-8 when it is not the one above it, which was.
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (IsWholeNumbers(c) || texts_[c].AddRepeat(fields[c])) continue;
      if (!IsUtf8(fields[c])) return NotUtf8(row);
      texts_[c].AddRowOf(texts_[c].AddText(fields[c]));
    }
    const auto curve = StrictWhole<std::int64_t>(fields[numbered_.curve]);
    if (!curve && !IsUtf8(fields[numbered_.curve])) return NotUtf8(row);
    std::optional<std::int64_t> series;
    if (numbered_.series != kNoColumn) {
      series = StrictWhole<std::int64_t>(fields[numbered_.series]);
      if (!series && !IsUtf8(fields[numbered_.series])) return NotUtf8(row);
    }
    const auto x = TableNumber(fields[numbered_.x]);
    const auto y = TableNumber(fields[numbered_.y]);
    const auto refused = [&fields, row](const char* what, std::size_t c, const char* is_not) {
      return std::string("the ") + what + " " + Quoted(fields[c]) + " of row " +
             std::to_string(row) + " is not " + is_not;
    };
    if (!x) return refused("x", numbered_.x, "a number");
    if (!y) return refused("y", numbered_.y, "a number");
    if (!curve) return refused("curve", numbered_.curve, "a whole number");
    if (numbered_.series != kNoColumn && !series) {
      return refused("series", numbered_.series, "a whole number");
    }
    xs_.push_back(*x);
    ys_.push_back(*y);
    curves_.push_back(*curve);
    if (series) series_.push_back(*series);
    if (numbered_runs_) {
      const auto number = RunNumber(fields[numbered_.run]);
      if (number) runs_.push_back(*number);
      numbered_runs_ = number.has_value();
    }
    return std::nullopt;
  }

  TidyColumns Take() {
    const bool numbered_runs = numbered_runs_ && !runs_.empty();
    TidyColumns columns, swept_texts;
    for (std::size_t c = 0; c < names_.size(); ++c) {
      ColumnValues values;
      std::optional<ColumnValues> swept_numbers;
      if (IsSwept(c)) swept_numbers = SweptNumbersOf(names_[c], texts_[c]);
      if (c == numbered_.x) {
        values = std::move(xs_);
      } else if (c == numbered_.y) {
        values = std::move(ys_);
      } else if (c == numbered_.curve) {
        values = std::move(curves_);
      } else if (c == numbered_.series) {
        values = std::move(series_);
      } else if (c == numbered_.run && numbered_runs) {
        values = std::move(runs_);
      } else if (swept_numbers) {
        values = *std::move(swept_numbers);
        if (swept_texts_ == SweptTexts::kKept) {
          swept_texts.push_back({names_[c] + "_text", std::move(texts_[c])});
        }
      } else {
        values = std::move(texts_[c]);
      }
      columns.push_back({names_[c], std::move(values)});
    }
    columns.push_back({"x_text", std::move(texts_[numbered_.x])});
    columns.push_back({"y_text", std::move(texts_[numbered_.y])});
    std::move(swept_texts.begin(), swept_texts.end(), std::back_inserter(columns));
    return columns;
  }

 private:
  // A sweep's table has a column for each swept row after run and before series (before
  // curve in a table saved before each series was named).
  bool IsSwept(std::size_t c) const {
    const std::size_t end = numbered_.series != kNoColumn ? numbered_.series : numbered_.curve;
    return numbered_.run < c && c < end && c != numbered_.x && c != numbered_.y &&
           c != numbered_.curve;
  }

  // The curve and the series are whole numbers in every row, kept as numbers alone.
  bool IsWholeNumbers(std::size_t c) const { return c == numbered_.curve || c == numbered_.series; }

  std::vector<std::string> names_;
  NumberedColumns numbered_;
  SweptTexts swept_texts_;
  std::vector<TextColumn> texts_;  // each column's fields but the curve's and the series'
  std::vector<double> xs_, ys_;
  std::vector<std::int64_t> curves_, series_, runs_;
  bool numbered_runs_ = true;  // every run so far a number
};

}  // namespace

std::variant<TidyColumns, std::string> ReadTidyTable(std::string_view csv, SweptTexts swept_texts) {
  // A byte-order mark, which some editors put before UTF-8, is no part of the first name.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (csv.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    csv.remove_prefix(kByteOrderMark.size());
  }
  if (csv.empty()) return "the tidy table is empty: it has no header";

  CsvRows rows(csv);
  auto header = HeaderOf(rows);
  if (auto* refused = std::get_if<std::string>(&header)) return *std::move(refused);
  auto& names = std::get<std::vector<std::string>>(header);
  const auto numbered = NumberedColumnsOf(names);
  if (const auto* refused = std::get_if<std::string>(&numbered)) return *refused;

  ColumnsRead columns(std::move(names), std::get<NumberedColumns>(numbered), swept_texts);
  std::vector<std::string_view> fields;
  while (!rows.AtEnd()) {
    if (auto damage = rows.Next(fields)) return *std::move(damage);
    if (auto refused = columns.AddRow(fields, rows.RowNumber())) return *std::move(refused);
  }
  return columns.Take();
}

namespace {

// Adds a number of a point to its column, as the table's reader reads it back from the text
// the data file writes of it, and that text to the texts beside.
void AddTableNumber(double value, std::vector<double>& numbers, TextColumn& texts) {
  std::array<char, kMaxGeneralLength> text{};
  const char* const end = WriteGeneral(text.data(), value);
  double read = value;
  ReadDouble(text.data(), end, read);
  numbers.push_back(read);
  texts.AddRow(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

}  // namespace

TidyColumns ColumnsOfDrawnRun(std::string_view figure, const RunPoints& points) {
  const auto& curves = points.log.Curves().Curves();
  const auto& logged = points.log.Points();
  TextColumn figures, runs, captions, markers, x_texts, y_texts;
  const std::size_t figure_text = figures.AddText(figure);
  const std::size_t run_text = runs.AddText(kDrawnRun);
  // The caption and the marker of curve c are text c of their columns.
  for (std::size_t c = 0; c < curves.size(); ++c) {
    captions.AddText(c < points.curve_captions.size() ? points.curve_captions[c] : "");
    const char marker = curves[c].marker;
    markers.AddText(marker == '\0' ? std::string_view() : std::string_view(&marker, 1));
  }
  for (TextColumn* column : {&figures, &runs, &captions, &markers, &x_texts, &y_texts}) {
    column->ReserveRows(logged.size());
  }
  // Each point's numbers may each be a text of their own.
  x_texts.ReserveTexts(logged.size(), kMaxGeneralLength);
  y_texts.ReserveTexts(logged.size(), kMaxGeneralLength);
  std::vector<std::int64_t> series, numbers;
  std::vector<double> xs, ys;
  series.reserve(logged.size());
  numbers.reserve(logged.size());
  xs.reserve(logged.size());
  ys.reserve(logged.size());
  for (const LoggedPoint& point : logged) {
    figures.AddRowOf(figure_text);
    runs.AddRowOf(run_text);
    series.push_back(static_cast<std::int64_t>(point.curve) + 1);
    numbers.push_back(curves[point.curve].number);
    captions.AddRowOf(point.curve);
    markers.AddRowOf(point.curve);
    AddTableNumber(point.a, xs, x_texts);
    AddTableNumber(point.b, ys, y_texts);
  }
  TidyColumns columns;
  columns.push_back({"figure", std::move(figures)});
  columns.push_back({"run", std::move(runs)});
  columns.push_back({"series", std::move(series)});
  columns.push_back({"curve", std::move(numbers)});
  columns.push_back({"caption", std::move(captions)});
  columns.push_back({"marker", std::move(markers)});
  columns.push_back({"x", std::move(xs)});
  columns.push_back({"y", std::move(ys)});
  columns.push_back({"x_text", std::move(x_texts)});
  columns.push_back({"y_text", std::move(y_texts)});
  return columns;
}

}  // namespace cgene
