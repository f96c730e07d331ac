// The plain way to a heavy run's data file: its recurrences and one fprintf("%.15g") per point
// into a buffered FILE*. Nothing is drawn and nothing is checked.
//   cgene-bench-peer H1|H2|H3|H4 PATH
#include <cstdio>

#include "heavy_runs.h"

namespace {

class PrintedLines {
 public:
  explicit PrintedLines(std::FILE* file) : file_(file) {}
  void Line(double a, double b) {
    // Adding 0 turns a negative zero into "0", as the data file writes it.
    std::fprintf(file_, "%.15g %.15g\r\n", a + 0.0, b + 0.0);
  }

 private:
  std::FILE* file_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cgene-bench-peer H1|H2|H3|H4 PATH\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  PrintedLines lines(file);
  const bool known = heavy::RunNamed(argv[1], lines);
  std::fclose(file);
  if (!known) std::fprintf(stderr, "cgene-bench-peer: no heavy run %s\n", argv[1]);
  return known ? 0 : 2;
}
