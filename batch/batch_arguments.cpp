#include "batch/batch_arguments.h"

#include <charconv>

#include "workbench/figure_table.h"

namespace cgene::batch {
namespace {

template <typename T>
std::optional<T> WholeNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::variant<BatchArguments, UsageError> ParseBatchArguments(const std::vector<std::string>& args) {
  BatchArguments parsed;
  std::size_t i = 0;
  for (; i < args.size() && args[i].starts_with("--"); ++i) {
    const std::string& option = args[i];
    const bool takes_value = option == "--data" || option == "--png" || option == "--seed";
    if (takes_value && i + 1 >= args.size()) return UsageError{option + " needs a value"};
    if (option == "--data") {
      parsed.data_path = args[++i];
    } else if (option == "--png") {
      parsed.png_path = args[++i];
    } else if (option == "--seed") {
      const auto seed = WholeNumber<std::uint32_t>(args[++i]);
      if (!seed) return UsageError{"--seed takes a whole number from 0 to 4294967295"};
      parsed.seed = *seed;
    } else if (option == "--state") {
      parsed.print_state = true;
    } else {
      return UsageError{"unknown option " + option};
    }
  }
  if (i >= args.size()) return UsageError{"no FIGURE given"};
  const auto figure = FindFigure(args[i]);
  if (!figure) return UsageError{"unknown figure \"" + args[i] + "\""};
  parsed.figure = *figure;

  // The locks of the sheet as the figure's button sets it up, before anything runs.
  WindowState sheet;
  ApplyFigureSetup(sheet, parsed.figure);
  for (++i; i < args.size(); ++i) {
    const std::string& edit = args[i];
    const auto equals = edit.find('=');
    if (equals == std::string::npos) return UsageError{"\"" + edit + "\" is not ROW=TEXT"};
    const auto row = WholeNumber<int>(edit.substr(0, equals));
    if (!row) return UsageError{"\"" + edit + "\" does not start with a row number"};
    if (*row < 1 || *row > kRowCount) {
      return UsageError{"row " + std::to_string(*row) + " is outside 1 to 30"};
    }
    if (sheet.Row(*row).locked) {
      return UsageError{"row " + std::to_string(*row) + " is locked in this figure"};
    }
    parsed.edits.push_back({*row, edit.substr(equals + 1)});
  }
  return parsed;
}

}  // namespace cgene::batch
