#include "run/run_driver.h"

#include <new>
#include <string>

#include "run/data_file.h"
#include "run/run_stopped.h"

namespace cgene {
namespace {

// Replaces the data file named in the output-file box. A path that cannot be opened is
// reported once and the default name is tried instead; when that fails too the run goes on
// without a data file.
void OpenDataFile(WindowState& window, MessageSink& messages, DataFile& file) {
  if (window.output_file_name.empty()) return;
  if (file.Replace(window.output_file_name)) return;
  messages.Show(kWrongOutputFileMessage);
  window.output_file_name = std::string(kDefaultOutputFile);
  file.Replace(window.output_file_name);
}

}  // namespace

void RunModel(WindowState& window, RunServices services, ModelRoutine model) {
  services.canvas.Clear();
  if (window.Row(1).value.empty()) return;

  DataFile file;  // closed when the run ends, however it ends
  OpenDataFile(window, services.messages, file);
  if (model == nullptr) return;

  RunContext context(window, services.canvas, services.messages, file, services.seeds);
  try {
    ClearArithmeticFlags();
    model(context);
    CheckArithmetic();
  } catch (const RunStopped& stop) {
    file.Close();
    services.messages.Show(stop.what());
  } catch (const std::bad_alloc&) {
    file.Close();
    services.messages.Show(kOutOfMemoryMessage);
  }
  ClearArithmeticFlags();
}

}  // namespace cgene
