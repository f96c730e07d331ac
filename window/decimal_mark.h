// The decimal mark of the user's number settings, which the window's workbench writes.
#pragma once

#include <QLocale>

namespace cgene::view {

// The locale's decimal mark when it is a single character of ASCII, as a data file line holds
// it; a point otherwise.
char DecimalMarkOf(const QLocale& locale);

}  // namespace cgene::view
