#include "workbench/describe/exercise.h"

#include <array>
#include <cmath>
#include <utility>

#include "sheet/number_text.h"

namespace cgene {
namespace {

using Kind = ExerciseReading::Kind;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.remove_suffix(1);
  return text;
}

// A number as the descriptions write it, "−" for a minus sign allowed, then the rest.
std::optional<double> TakeNumber(std::string_view& text) {
  std::string ascii;
  if (text.starts_with("−")) {
    ascii = "-";
    text.remove_prefix(std::string_view("−").size());
  }
  std::size_t end = 0;
  while (end < text.size() &&
         std::string_view("0123456789.e-+").find(text[end]) != std::string_view::npos) {
    ++end;
  }
  ascii += text.substr(0, end);
  double value = 0;
  const auto [rest, error] = ReadDouble(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc() || rest != ascii.data() + ascii.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  text.remove_prefix(end);
  return value;
}

bool Take(std::string_view& text, std::string_view start) {
  if (!text.starts_with(start)) return false;
  text.remove_prefix(start.size());
  return true;
}

std::optional<double> WholeNumber(std::string_view text) {
  const std::optional<double> value = TakeNumber(text);
  if (!text.empty()) return std::nullopt;
  return value;
}

// `"Row" to 0.05, "Other row" to 3000 and "Third" to 1`, or "nothing".
bool ParseEdits(std::string_view text, std::vector<ExerciseEdit>& edits) {
  if (text == "nothing") return true;
  while (true) {
    if (!Take(text, "\"")) return false;
    const std::size_t close = text.find('"');
    if (close == std::string_view::npos || close == 0) return false;
    ExerciseEdit edit{.row_name = std::string(text.substr(0, close)), .text = {}};
    text.remove_prefix(close + 1);
    if (!Take(text, " to ")) return false;
    std::size_t end = std::min(text.find(", \""), text.find(" and \""));
    edit.text = std::string(text.substr(0, end));
    if (edit.text.empty()) return false;
    edits.push_back(std::move(edit));
    if (end == std::string_view::npos) return true;
    text.remove_prefix(end);
    if (!Take(text, ", ")) Take(text, " and ");
  }
}

bool ParseSeeds(std::string_view text, std::vector<std::uint32_t>& seeds) {
  while (!text.empty()) {
    const std::optional<double> seed = TakeNumber(text);
    if (!seed || *seed < 0 || *seed > 4294967295.0 || *seed != std::floor(*seed)) return false;
    seeds.push_back(static_cast<std::uint32_t>(*seed));
    if (!text.empty() && !Take(text, ", ")) return false;
  }
  return !seeds.empty();
}

// "curve 2", `curve 1 of "o"`, "curve 3 (S = 0.005)" or "the run", then ", " and the quantity.
bool ParseReading(std::string_view text, ExerciseReading& reading) {
  if (Take(text, "curve ")) {
    const std::optional<double> curve = TakeNumber(text);
    if (!curve || *curve < 1 || *curve != std::floor(*curve)) return false;
    reading.curve = static_cast<int>(*curve);
    if (Take(text, " of \"")) {
      if (text.size() < 2 || text[1] != '"') return false;
      reading.marker = text[0];
      text.remove_prefix(2);
    }
    if (Take(text, " (")) {
      const std::size_t close = text.find(')');
      if (close == std::string_view::npos) return false;
      text.remove_prefix(close + 1);
    }
  } else if (!Take(text, "the run")) {
    return false;
  }
  if (!Take(text, ", ")) return false;
  constexpr std::array<std::pair<std::string_view, Kind>, 7> kPlain = {{
      {"the last y", Kind::kLastY},
      {"the last x", Kind::kLastX},
      {"the highest y", Kind::kHighestY},
      {"the lowest y", Kind::kLowestY},
      {"the x of the highest y", Kind::kXOfHighestY},
      {"the mean of y", Kind::kMeanY},
      {"the number of points", Kind::kPointCount},
  }};
  for (const auto& [words, kind] : kPlain) {
    if (text == words) {
      reading.kind = kind;
      return kind == Kind::kPointCount || reading.curve != 0;
    }
  }
  if (reading.curve == 0) return false;
  if (Take(text, "y at x = ")) {
    reading.kind = Kind::kYAtX;
  } else if (Take(text, "the first x where y ≥ ")) {
    reading.kind = Kind::kFirstXAtLeast;
  } else if (Take(text, "the first x where y ≤ ")) {
    reading.kind = Kind::kFirstXAtMost;
  } else {
    return false;
  }
  const std::optional<double> at = WholeNumber(text);
  if (!at) return false;
  reading.at = *at;
  return true;
}

// "0.553 ± 0.001" or "from 0.31 to 0.33", then maybe words on it after a blank, "," or ":".
bool ParseAnswer(std::string_view text, Exercise& exercise) {
  if (Take(text, "from ")) {
    const std::optional<double> low = TakeNumber(text);
    if (!low || !Take(text, " to ")) return false;
    const std::optional<double> high = TakeNumber(text);
    if (!high || *high < *low) return false;
    exercise.low = *low;
    exercise.high = *high;
  } else {
    const std::optional<double> value = TakeNumber(text);
    if (!value || !Take(text, " ± ")) return false;
    const std::optional<double> tolerance = TakeNumber(text);
    if (!tolerance || *tolerance < 0) return false;
    exercise.low = *value - *tolerance;
    exercise.high = *value + *tolerance;
  }
  return text.empty() || text.starts_with(' ') || text.starts_with(", ") || text.starts_with(": ");
}

std::optional<std::vector<InlineSpan>> Spans(std::string_view text, std::string& error) {
  ParsedInline parsed = ParseInline(text);
  if (!parsed.error.empty()) {
    error = parsed.error;
    return std::nullopt;
  }
  return std::move(parsed.spans);
}

}  // namespace

bool StartsExerciseField(std::string_view line) {
  for (std::string_view field : {kChangeField, kSeedsField, kReadField, kAnswerField}) {
    if (line.starts_with(field)) return true;
  }
  return false;
}

std::optional<Exercise> ParseExercise(std::string_view bullet, std::string& error) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= bullet.size();) {
    std::size_t end = bullet.find('\n', start);
    if (end == std::string_view::npos) end = bullet.size();
    lines.push_back(bullet.substr(start, end - start));
    start = end + 1;
  }
  const bool seeded = lines.size() == 5;
  if ((lines.size() != 4 && !seeded) || !lines[1].starts_with(kChangeField) ||
      (seeded && !lines[2].starts_with(kSeedsField)) ||
      !lines[lines.size() - 2].starts_with(kReadField) || !lines.back().starts_with(kAnswerField)) {
    error =
        "an exercise is its question, then \"Change:\", maybe \"Seeds:\", \"Read off:\" and "
        "\"Answer:\", one a line";
    return std::nullopt;
  }
  Exercise exercise;
  const auto field = [&](std::size_t i, std::string_view name, std::vector<InlineSpan>& spans) {
    std::string_view text = lines[i].substr(name.size());
    while (text.starts_with(' ')) text.remove_prefix(1);
    std::optional<std::vector<InlineSpan>> parsed = Spans(text, error);
    if (parsed) spans = std::move(*parsed);
    return parsed.has_value();
  };
  std::optional<std::vector<InlineSpan>> question = Spans(lines[0], error);
  if (!question) return std::nullopt;
  exercise.question = std::move(*question);
  const std::size_t read = lines.size() - 2;
  if (!field(1, kChangeField, exercise.change) ||
      (seeded && !field(2, kSeedsField, exercise.seeds_text)) ||
      !field(read, kReadField, exercise.read) || !field(read + 1, kAnswerField, exercise.answer)) {
    return std::nullopt;
  }
  const auto value = [&](std::size_t i, std::string_view name) {
    return Trimmed(lines[i].substr(name.size()));
  };
  if (!ParseEdits(value(1, kChangeField), exercise.edits)) {
    error =
        "\"Change:\" names rows as \"Row\" to VALUE, parted by \", \" or \" and \", or says "
        "nothing";
  } else if (seeded && !ParseSeeds(value(2, kSeedsField), exercise.seeds)) {
    error = "\"Seeds:\" lists whole numbers from 0 to 4294967295, parted by \", \"";
  } else if (!ParseReading(value(read, kReadField), exercise.reading)) {
    error = "\"Read off:\" names a curve or the run, then what to read off it";
  } else if (!ParseAnswer(value(read + 1, kAnswerField), exercise)) {
    error =
        "\"Answer:\" starts with a number ± its tolerance, or \"from\" one number \"to\" another";
  } else {
    return exercise;
  }
  return std::nullopt;
}

}  // namespace cgene
