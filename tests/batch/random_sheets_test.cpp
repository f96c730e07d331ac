// Random sheets typed into every figure, run as cgene-batch runs its command line: whatever a
// user types, the run ends, its data file holds only whole lines of two finite numbers, and a
// fault is told by exactly one message.
//
// CGENE_RANDOM_SHEETS sets the sheets per figure (1000) and
// CGENE_RANDOM_SHEETS_SEED the first seed (1), for a longer soak:
//   CGENE_RANDOM_SHEETS=100000 CGENE_RANDOM_SHEETS_SEED=7 build/tests/test_random_sheets
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "batch/batch_arguments.h"
#include "batch/batch_run.h"
#include "sheet/number_text.h"
#include "tests/support/data_lines.h"
#include "tests/support/figure_harness.h"
#include "workbench/figure_table.h"
#include "workbench/normalisation.h"

namespace cgene {
namespace {

constexpr int kDefaultSheets = 1000;

// A run of the random sheets plots at most about this many points per curve: a longer one is
// shortened by its row 1 (or its step in row 2) before it runs, so that a sheet takes
// milliseconds. The program itself has no such bound.
constexpr double kMaxPointsPerCurve = 500;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text == nullptr ? fallback : std::strtoull(text, nullptr, 10);
}

// The texts a hostile user types, drawn for the rows of one figure.
class SheetDrawer {
 public:
  SheetDrawer(const WindowState& start, std::uint64_t seed) : start_(start), random_(seed) {}

  std::string Text(int row) {
    const ParameterRow& r = start_.Row(row);
    switch (Pick(9)) {
      case 0:
        return Within(r, false);
      case 1:
        return Within(r, true);
      case 2:
        return Beyond(r);
      case 3:
        return Extreme();
      case 4:
        return WithComma(r);
      case 5:
        return Junk();
      case 6:
        return InvalidUtf8(r);
      case 7:
        return Long(r);
      default:
        return Blanks() + Within(r, false) + Blanks();
    }
  }

  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  std::uint32_t Seed() { return static_cast<std::uint32_t>(random_()); }

 private:
  std::size_t Pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random_);
  }

  static std::string Printed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
  }

  std::string Within(const ParameterRow& r, bool whole) {
    double lo = ParseNumber(r.min);
    double hi = ParseNumber(r.max);
    if (lo > hi) std::swap(lo, hi);
    const double value = lo + (hi - lo) * Uniform(0, 1);
    return Printed(whole ? std::round(value) : value, 1 + static_cast<int>(Pick(17)));
  }

  std::string Beyond(const ParameterRow& r) {
    const double lo = ParseNumber(r.min);
    const double hi = ParseNumber(r.max);
    const double reach = (std::abs(hi - lo) + 1) * Uniform(0.001, 100);
    return Printed(Chance(0.5) ? lo - reach : hi + reach, 1 + static_cast<int>(Pick(17)));
  }

  std::string Extreme() {
    static const char* const kTexts[] = {
        "1e308",   "-1e308", "1e309",    "-1e309", "1.7976931348623157e308", "1e-320",
        "-1e-320", "1e-400", "4.9e-324", "1e400",  "2.2250738585072014e-308"};
    return kTexts[Pick(std::size(kTexts))];
  }

  std::string WithComma(const ParameterRow& r) {
    std::string text = Within(r, false);
    for (char& c : text) {
      if (c == '.') c = ',';
    }
    switch (Pick(3)) {
      case 0:
        return text;
      case 1:
        return "," + text;
      default:
        return text + "," + Within(r, false);
    }
  }

  std::string Junk() {
    static const char* const kTexts[] = {"",    " ",    "abc", "--1",  "1e",    "e5",  ".",
                                         "-",   "+",    "\t",  "0x10", "inf",   "nan", "1e+",
                                         "..5", "1..2", "-0",  "+-1",  "1 2 3", "\r"};
    return kTexts[Pick(std::size(kTexts))];
  }

  std::string InvalidUtf8(const ParameterRow& r) {
    std::string bytes;
    const std::size_t count = 1 + Pick(8);
    for (std::size_t i = 0; i < count; ++i) {
      bytes += static_cast<char>(0x80 + Pick(0x80));  // a lone continuation or lead byte
    }
    switch (Pick(3)) {
      case 0:
        return bytes;
      case 1:
        return bytes + Within(r, false);
      default:
        return Within(r, false) + bytes;
    }
  }

  std::string Long(const ParameterRow& r) {
    constexpr std::size_t kLength = 5000;
    switch (Pick(4)) {
      case 0:
        return std::string(kLength, static_cast<char>('0' + Pick(10)));
      case 1:
        return "0." + std::string(kLength, '0') + "1";
      case 2:
        return std::string(kLength, ' ') + Within(r, false);
      default:
        return Within(r, false) + std::string(kLength, 'x');
    }
  }

  std::string Blanks() { return std::string(Pick(4), Chance(0.5) ? ' ' : '\t'); }

  const WindowState& start_;
  std::mt19937_64 random_;
};

struct Sheet {
  std::uint32_t batch_seed = 0;
  std::vector<RowEdit> edits;
};

// The sheet as cgene-batch leaves it before its repeated run: every edited box left.
WindowState LeftAsTyped(int code, const Sheet& sheet) {
  WindowState window;
  ApplyFigureSetup(window, code);
  for (const RowEdit& edit : sheet.edits) {
    window.Row(edit.row).value = edit.text;
    NormaliseValueBox(window, edit.row);
  }
  return window;
}

void SetEdit(Sheet& sheet, int row, const std::string& text) {
  for (RowEdit& edit : sheet.edits) {
    if (edit.row == row) {
      edit.text = text;
      return;
    }
  }
  sheet.edits.push_back({row, text});
}

// Shortens a sheet whose run would plot more than kMaxPointsPerCurve points a curve: row 1
// (the run length N) down to that many steps, and where its minimum holds it up, row 2 (the
// step) up to N / kMaxPointsPerCurve.
void BoundRunLength(int code, Sheet& sheet) {
  const auto points = [&](const WindowState& window) {
    const float n = static_cast<float>(ParseNumber(window.Row(1).value));
    const float step = static_cast<float>(ParseNumber(window.Row(2).value));
    return static_cast<double>(n) / static_cast<double>(step);
  };
  WindowState window = LeftAsTyped(code, sheet);
  if (!(points(window) > kMaxPointsPerCurve)) return;
  if (!window.Row(1).locked) {
    const double step = static_cast<float>(ParseNumber(window.Row(2).value));
    SetEdit(sheet, 1, FormatGeneral(step * kMaxPointsPerCurve));
    window = LeftAsTyped(code, sheet);
  }
  if (points(window) > kMaxPointsPerCurve && !window.Row(2).locked) {
    const double n = static_cast<float>(ParseNumber(window.Row(1).value));
    SetEdit(sheet, 2, FormatGeneral(n / kMaxPointsPerCurve * 1.01));
  }
}

Sheet DrawSheet(int code, std::uint64_t seed) {
  WindowState start;
  ApplyFigureSetup(start, code);
  SheetDrawer drawer(start, seed);
  Sheet sheet;
  sheet.batch_seed = drawer.Seed();
  for (int row = 1; row <= kRowCount; ++row) {
    if (start.Row(row).locked || drawer.Chance(0.4)) continue;
    sheet.edits.push_back({row, drawer.Text(row)});
  }
  BoundRunLength(code, sheet);
  return sheet;
}

// One argument quoted for a POSIX shell, bytes beyond printable ASCII as $'\xHH'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "$'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::vector<std::string> CommandLine(int code, const Sheet& sheet, const std::string& data) {
  std::vector<std::string> args = {"--data", data, "--seed", std::to_string(sheet.batch_seed),
                                   std::to_string(code)};
  for (const RowEdit& edit : sheet.edits) {
    args.push_back(std::to_string(edit.row) + "=" + edit.text);
  }
  return args;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What is wrong with one run of a sheet, empty when nothing is.
std::string RunFault(const std::vector<std::string>& args, const std::string& data_path) {
  std::filesystem::remove(data_path);
  const auto parsed = batch::ParseBatchArguments(args);
  if (const auto* usage = std::get_if<batch::UsageError>(&parsed)) {
    return "not a valid command line: " + usage->explanation;
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = batch::RunBatch(std::get<batch::BatchArguments>(parsed), out, err);

  const std::vector<std::string> messages = Lines(err.str());
  if (messages.size() > 1) return "more than one message:\n" + err.str();
  if (status != (messages.empty() ? 0 : 1)) {
    return "exit status " + std::to_string(status) + " with " + std::to_string(messages.size()) +
           " message(s)";
  }
  if (!messages.empty() && messages.front().empty()) return "an empty message";
  const std::string fault = testing::DataLineFault(testing::ReadFile(data_path));
  return fault.empty() ? fault : "data file: " + fault;
}

class RandomSheetsTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomSheetsTest, EndWithSoundDataAndOneMessageAFault) {
  const int code = GetParam();
  const auto sheets = static_cast<int>(FromEnvironment("CGENE_RANDOM_SHEETS", kDefaultSheets));
  const std::uint64_t first_seed = FromEnvironment("CGENE_RANDOM_SHEETS_SEED", 1);
  testing::TempDir dir;
  const std::string data = dir.Path("data.txt");
  int failures = 0;
  for (int i = 0; i < sheets && failures < 3; ++i) {
    const std::uint64_t seed =
        (first_seed + static_cast<std::uint64_t>(i)) * 31 + static_cast<std::uint64_t>(code);
    const Sheet sheet = DrawSheet(code, seed);
    const std::vector<std::string> args = CommandLine(code, sheet, data);
    const std::string fault = RunFault(args, data);
    if (fault.empty()) continue;
    ++failures;
    std::string command = "cgene-batch";
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    ADD_FAILURE() << "figure " << code << ", sheet " << i << ", seed " << seed << ": " << fault
                  << "\nThe sheet:\n  " << command
                  << "\nAgain alone: CGENE_RANDOM_SHEETS=1 CGENE_RANDOM_SHEETS_SEED="
                  << first_seed + static_cast<std::uint64_t>(i)
                  << " test_random_sheets --gtest_filter='*Figure" << code << "'";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFigure, RandomSheetsTest, ::testing::Range(0, kFigureCount),
                         [](const ::testing::TestParamInfo<int>& figure) {
                           return "Figure" + std::to_string(figure.param);
                         });

}  // namespace
}  // namespace cgene
