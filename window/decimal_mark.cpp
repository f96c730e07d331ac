#include "window/decimal_mark.h"

#include <QString>

namespace cgene::view {

char DecimalMarkOf(const QLocale& locale) {
  const QString mark = locale.decimalPoint();
  if (mark.size() == 1 && mark[0].unicode() < 128) return static_cast<char>(mark[0].unicode());
  return '.';
}

}  // namespace cgene::view
