#include "batch/terminal_progress.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <string>

#include "batch/ending_signals.h"

namespace cgene::batch {
namespace {

// Set by the signal and read by the threads of a sweep: a lock-free atomic serves both.
std::atomic<bool> interrupted = false;
static_assert(std::atomic<bool>::is_always_lock_free);

// The first Ctrl-C is a Cancel; the next ends the program, its temporary files removed first.
extern "C" void OnInterrupt(int) {
  interrupted = true;
  EndAtSignal(SIGINT);
}

// A run shorter than this shows no percentage at all; once shown, it moves this often.
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRefresh = std::chrono::milliseconds(200);

}  // namespace

void TreatInterruptAsCancel() {
  std::signal(SIGINT, OnInterrupt);
}

bool InterruptPending() {
  return interrupted;
}

TerminalProgress::TerminalProgress(std::ostream& err, bool shown) : err_(err), shown_(shown) {}

bool TerminalProgress::Continue(double done) {
  if (interrupted) {
    interrupted = false;  // one Ctrl-C cancels one run
    return false;
  }
  if (Due()) {
    const int percent = static_cast<int>(std::clamp(done, 0.0, 1.0) * 100);
    Show(std::to_string(percent) + "% (Ctrl-C cancels)");
  }
  return true;
}

void TerminalProgress::Tell(std::string_view done) {
  if (Due()) Show(done);
}

bool TerminalProgress::Due() {
  if (!shown_) return false;
  const Clock::time_point now = Clock::now();
  if (now - started_ < kQuietStart || now - last_shown_ < kRefresh) return false;
  last_shown_ = now;
  return true;
}

void TerminalProgress::Show(std::string_view done) {
  err_ << "\rcgene-batch: " << done << std::flush;
  on_line_ = true;
}

void TerminalProgress::Clear() {
  if (!on_line_) return;
  err_ << "\r\x1b[K" << std::flush;
  on_line_ = false;
}

}  // namespace cgene::batch
