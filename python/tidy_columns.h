// The columns of a tidy table read from its CSV, as the module's DataFrame holds them: every
// field as its text, curve and x and y as numbers beside (x and y keep their texts too, as
// x_text and y_text), and the run as a number in a sweep's table, where every run is one.
#pragma once

#include <pybind11/pybind11.h>

namespace cgene::python {

// The columns of the table `csv` (RFC 4180, CR LF or LF rows, one header row naming at least
// run, curve, x and y) by name, in the header's order with x_text and y_text last, each a numpy
// array; a text no tidy table raises ValueError saying why, in one line.
pybind11::dict TidyColumnsOf(const pybind11::bytes& csv);

}  // namespace cgene::python
