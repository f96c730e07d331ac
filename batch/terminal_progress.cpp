#include "batch/terminal_progress.h"

#include <algorithm>
#include <csignal>

namespace cgene::batch {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
  std::signal(SIGINT, SIG_DFL);
}

// A run shorter than this shows no percentage at all; once shown, it moves this often.
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRefresh = std::chrono::milliseconds(200);

}  // namespace

void TreatInterruptAsCancel() {
  std::signal(SIGINT, OnInterrupt);
}

TerminalProgress::TerminalProgress(std::ostream& err, bool shown) : err_(err), shown_(shown) {}

bool TerminalProgress::Continue(double done) {
  if (interrupted) {
    interrupted = 0;  // one Ctrl-C cancels one run
    return false;
  }
  if (!shown_) return true;
  const Clock::time_point now = Clock::now();
  if (now - started_ < kQuietStart || now - last_shown_ < kRefresh) return true;
  last_shown_ = now;
  const int percent = static_cast<int>(std::clamp(done, 0.0, 1.0) * 100);
  err_ << "\rcgene-batch: " << percent << "% (Ctrl-C cancels)" << std::flush;
  on_line_ = true;
  return true;
}

void TerminalProgress::Clear() {
  if (!on_line_) return;
  err_ << "\r\x1b[K" << std::flush;
  on_line_ = false;
}

}  // namespace cgene::batch
