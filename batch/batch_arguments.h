// The command line of cgene-batch:
//   cgene-batch [--data PATH] [--state] [--png PATH] [--seed N] FIGURE [ROW=TEXT ...]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cgene::batch {

struct RowEdit {
  int row;
  std::string text;
};

struct BatchArguments {
  std::string data_path;  // empty: no data file
  bool print_state = false;
  std::optional<std::string> png_path;
  std::optional<std::uint32_t> seed;
  int figure = 0;
  std::vector<RowEdit> edits;
};

struct UsageError {
  std::string explanation;
};

inline constexpr const char* kUsage =
    "usage: cgene-batch [--data PATH] [--state] [--png PATH] [--seed N] FIGURE [ROW=TEXT ...]";

// Reads the arguments after the program name; an edit of a row that the figure locks is a
// usage error too, found before anything runs.
std::variant<BatchArguments, UsageError> ParseBatchArguments(const std::vector<std::string>& args);

}  // namespace cgene::batch
