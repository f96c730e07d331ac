// The catalogue as a listing: each figure with its title and the rows its button sets up, in
// plain values for the faces that list it (cgene-batch --list, the Python module).
#pragma once

#include <string>
#include <vector>

namespace cgene {

// A row of the sheet as a figure's button leaves it, with what the figure's description says
// it means.
struct ListedRow {
  int row = 0;
  std::string name;
  std::string default_value;
  std::string min;
  std::string max;
  bool integer = false;  // it takes whole numbers only
  bool locked = false;
  std::string meaning;  // plain text, empty when the description misses the row
};

struct ListedFigure {
  int code = 0;
  std::string caption;  // the button's
  std::string title;    // the title label's, on one line
  std::vector<ListedRow> rows;
};

// The title label that figure code's button shows, on one line, as the catalogue lists it.
std::string ListedTitle(int code);

// The figures of the catalogue, in the order of their codes.
std::vector<ListedFigure> Catalogue();

}  // namespace cgene
