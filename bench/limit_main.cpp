// The bound on a heavy run's time: its recurrences, the numbers written with std::to_chars into
// a 1 MiB buffer (a whole number as an integer) and the buffer written out whole. Nothing is drawn
// and nothing is checked.
//   cgene-bench-limit H1|H2|H3|H4 PATH
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "heavy_runs.h"

namespace {

class BufferedLines {
 public:
  explicit BufferedLines(int fd) : fd_(fd) {}
  BufferedLines(const BufferedLines&) = delete;
  BufferedLines& operator=(const BufferedLines&) = delete;
  ~BufferedLines() { Flush(); }

  void Line(double a, double b) {
    if (kSize - used_ < kLineRoom) Flush();
    char* out = buffer_.get() + used_;
    out = Number(out, a);
    *out++ = ' ';
    out = Number(out, b);
    *out++ = '\r';
    *out++ = '\n';
    used_ = static_cast<std::size_t>(out - buffer_.get());
  }

 private:
  static constexpr std::size_t kSize = 1 << 20;
  static constexpr std::size_t kLineRoom = 64;

  static char* Number(char* out, double value) {
    // A whole number of at most 15 digits is the integer's digits, a negative zero among them
    // "0", as cgene writes them.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
      return std::to_chars(out, out + 32, static_cast<long long>(value)).ptr;
    }
    return std::to_chars(out, out + 32, value, std::chars_format::general, 15).ptr;
  }

  void Flush() {
    const char* data = buffer_.get();
    while (used_ > 0) {
      const ssize_t written = ::write(fd_, data, used_);
      if (written <= 0) return;
      data += written;
      used_ -= static_cast<std::size_t>(written);
    }
  }

  int fd_;
  std::size_t used_ = 0;
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kSize);
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cgene-bench-limit H1|H2|H3|H4 PATH\n");
    return 2;
  }
  const int fd = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    std::perror(argv[2]);
    return 1;
  }
  bool known = false;
  {
    BufferedLines lines(fd);
    known = heavy::RunNamed(argv[1], lines);
  }
  ::close(fd);
  if (!known) std::fprintf(stderr, "cgene-bench-limit: no heavy run %s\n", argv[1]);
  return known ? 0 : 2;
}
