#include "batch/ending_signals.h"

#include <csignal>

#include "run/temporary_files.h"

namespace cgene::batch {
namespace {

// The signals that end a program by default and come from outside it: a fault of the
// program's own (SIGSEGV, SIGABRT, ...) is left to the system and its core dump, SIGKILL
// cannot be caught, and a failed write's SIGPIPE and SIGXFSZ are ignored to be reported.
constexpr int kEndingSignals[] = {SIGHUP,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR};

extern "C" void RemoveTemporaryFilesAndEnd(int signal) {
  RemoveTemporaryFiles();
  // Raised again under the default action, it ends the program as the signal would have:
  // whoever waits for it sees it ended by the signal.
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  ::sigaction(signal, &by_default, nullptr);
  ::raise(signal);
}

}  // namespace

void EndAtSignal(int signal) noexcept {
  struct sigaction ending {};
  ending.sa_handler = RemoveTemporaryFilesAndEnd;
  sigfillset(&ending.sa_mask);  // no other signal cuts the removal short
  ::sigaction(signal, &ending, nullptr);
}

void RemoveTemporaryFilesAtEndingSignals() {
  for (const int signal : kEndingSignals) {
    struct sigaction current {};
    // A signal ignored by whoever started the program (nohup's SIGHUP) stays ignored.
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    EndAtSignal(signal);
  }
}

}  // namespace cgene::batch
