#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "batch/batch_arguments.h"
#include "batch/batch_run.h"
#include "batch/ending_signals.h"
#include "batch/terminal_progress.h"
#include "batch/terminal_width.h"
#ifdef CGENE_PICTURE_PROGRAM
#include "batch/picture_program.h"
#endif
#include "run/data_file.h"

namespace {

// A standard stream that was closed stays closed to writes: a read-only hold on its number
// keeps a data file opened later from taking its place and receiving the state.
void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", O_RDONLY) != fd) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  cgene::LetFailedWritesBeReported();
  cgene::batch::RemoveTemporaryFilesAtEndingSignals();
  cgene::batch::TreatInterruptAsCancel();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = cgene::batch::ParseBatchArguments(args);
  if (const auto* error = std::get_if<cgene::batch::UsageError>(&parsed)) {
    std::cerr << "cgene-batch: " << error->explanation << " (" << cgene::batch::UsageLine()
              << ")\n";
    return 2;
  }
  auto arguments = std::get<cgene::batch::BatchArguments>(parsed);
  arguments.text_width = cgene::batch::TerminalColumns(1);
#ifdef CGENE_PICTURE_PROGRAM
  if (cgene::batch::SavesPictures(arguments)) {
    return cgene::batch::HandOverTo(CGENE_PICTURE_PROGRAM, CGENE_PICTURE_PROGRAM_INSTALLED, argv,
                                    std::cerr);
  }
#endif
  return cgene::batch::RunBatch(arguments, std::cout, std::cerr, ::isatty(2) == 1);
}
