#include "batch/terminal_width.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "sheet/strict_number.h"

namespace cgene::batch {

int TerminalColumns(int fd) {
  winsize size{};
  if (::isatty(fd) == 1 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  if (const char* columns = std::getenv("COLUMNS")) {
    const auto value = StrictWhole<int>(columns);
    if (value && *value >= 1 && *value <= 1000) return *value;
  }
  return 80;
}

}  // namespace cgene::batch
