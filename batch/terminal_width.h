// How wide the terminal is, for text that cgene-batch wraps to it.
#pragma once

namespace cgene::batch {

// The columns of the terminal on descriptor fd; else $COLUMNS when it holds a whole number
// from 1 to 1000; else 80, the width of a terminal by tradition.
int TerminalColumns(int fd);

}  // namespace cgene::batch
