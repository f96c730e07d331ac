// An RFC 4180 reader for the tests of the tidy table: the records of a CSV text as its fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cgene::testing {

using CsvRecord = std::vector<std::string>;

// Every record ends with CR LF; a field in double quotes may hold commas, CR, LF and doubled
// double quotes. A text that breaks these rules fails the test that reads it.
std::vector<CsvRecord> ReadCsv(std::string_view text);

}  // namespace cgene::testing
