/*
 * Splits CSV text in one forward pass, gathering characters into a field, fields into a record and
 * records into the result. A stray quote in unquoted text is reported and reading goes on; the
 * other reported faults end the pass with the records completed so far.
 */
#include "tests/support/csv_reader.h"

#include <gtest/gtest.h>

namespace cgene::testing {

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvRecord record;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) {
          ADD_FAILURE() << "a quoted field is not closed";
          return records;
        }
        if (text[i] == '"') {
          // Two quotes in a row stand for one, so "a""b" in the text yields a"b; a single quote
          // closes the field.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    }
    while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
      if (text[i] == '"') ADD_FAILURE() << "a double quote inside an unquoted field";
      field += text[i++];
    }
    if (i >= text.size()) {
      ADD_FAILURE() << "the last record does not end with CR LF";
      return records;
    }
    record.push_back(std::move(field));
    field.clear();
    if (text[i] == ',') {
      ++i;
      continue;
    }
    if (text.substr(i, 2) != "\r\n") {
      ADD_FAILURE() << "a record ends without CR LF at byte " << i;
      return records;
    }
    i += 2;
    records.push_back(std::move(record));
    record.clear();
  }
  return records;
}

}  // namespace cgene::testing
