#include "run/run_driver.h"

#include <new>
#include <optional>
#include <string>

#include "run/data_file.h"
#include "run/one_line_text.h"
#include "run/run_stopped.h"

namespace cgene {
namespace {

// Replaces the data file named in the output-file box. A path that cannot be opened is
// reported once and the default name is tried instead; when that fails too, that is said as
// well and the run goes on without a data file. A file that another run is writing is left to
// it: that is said, and the run goes on without a data file, the default one untried.
void OpenDataFile(WindowState& window, const RunServices& services, DataFile& file) {
  if (window.output_file_name.empty()) return;
  if (services.data_in_memory != nullptr) {
    file.KeepInMemory(*services.data_in_memory);
    return;
  }
  if (services.data_descriptor != kNoDescriptor) {
    if (file.WriteTo(services.data_descriptor) == DataFileOpen::kCannotOpen) {
      services.messages.Show(NoDataFileMessage(window.output_file_name, file.OpenError()));
    }
    return;
  }
  DataFileOpen opened = file.Replace(window.output_file_name);
  if (opened == DataFileOpen::kCannotOpen) {
    services.messages.Show(kWrongOutputFileMessage);
    window.output_file_name = std::string(kDefaultOutputFile);
    opened = file.Replace(window.output_file_name);
    if (opened == DataFileOpen::kCannotOpen) {
      services.messages.Show(NoDataFileMessage(window.output_file_name, file.OpenError()));
    }
  }
  if (opened == DataFileOpen::kInUseByAnotherRun) {
    services.messages.Show(DataFileInUseMessage(window.output_file_name));
  }
}

// Passes a model's messages on and notes that it showed one: a model that has told its own
// fault has ended the run, and what its abandoned arithmetic left behind is no second fault.
class ModelMessages final : public MessageSink {
 public:
  explicit ModelMessages(MessageSink& messages) : messages_(messages) {}
  void Show(std::string_view text) override {
    shown_ = true;
    messages_.Show(text);
  }
  bool Shown() const { return shown_; }

 private:
  MessageSink& messages_;
  bool shown_ = false;
};

// "the first line", "the first 12 lines", or `none` when there are none.
std::string FirstLines(std::size_t lines, std::string_view none) {
  if (lines == 0) return std::string(none);
  return lines == 1 ? "the first line" : "the first " + std::to_string(lines) + " lines";
}

}  // namespace

std::string NoDataFileMessage(std::string_view path, std::string_view reason) {
  return "ERROR: the data file \"" + OneLine(path) + "\" cannot be opened either (" +
         std::string(reason) + "); this run writes no data file.";
}

std::string DataFileInUseMessage(std::string_view path) {
  return "ERROR: the data file \"" + OneLine(path) +
         "\" is being written by another run; this run writes no data file.";
}

std::string DataFileWriteMessage(std::string_view path, std::string_view reason,
                                 std::size_t lines) {
  return "ERROR: the data file \"" + OneLine(path) + "\" could not be written (" +
         std::string(reason) + "); it holds " + FirstLines(lines, "none of the lines") +
         " of this run.";
}

std::string DataFileReaderLeftMessage(std::string_view path, std::string_view reason,
                                      std::size_t lines) {
  return "ERROR: the data file \"" + OneLine(path) + "\" could not be written (" +
         std::string(reason) + "); this run wrote " + FirstLines(lines, "none of its lines") +
         " before the reader left.";
}

std::string RunModel(WindowState& window, RunServices services, ModelRoutine model) {
  services.canvas.Clear();
  if (services.points != nullptr) services.points->Clear();
  if (window.Row(1).value.empty()) return {};

  DataFile file(services.decimal_mark);  // closed when the run ends, however it ends
  OpenDataFile(window, services, file);
  const std::string path = window.output_file_name;
  const bool kept = file.IsOpen();

  std::optional<std::string> stop;
  if (model != nullptr) {
    ModelMessages model_messages(services.messages);
    RunContext context(window, services.canvas, model_messages, file, services.seeds,
                       services.progress, services.decimal_mark, services.points);
    try {
      ClearArithmeticFlags();
      model(context);
      if (!model_messages.Shown()) CheckArithmetic();
    } catch (const RunStopped& stopped) {
      stop = stopped.what();
    } catch (const std::bad_alloc&) {
      stop = kOutOfMemoryMessage;
    }
    ClearArithmeticFlags();
  }
  file.Close();
  if (stop) services.messages.Show(*stop);
  if (!file.WriteError().empty()) {
    const auto message = file.ReaderLeft() ? &DataFileReaderLeftMessage : &DataFileWriteMessage;
    services.messages.Show(message(path, file.WriteError(), file.LinesWritten()));
  }
  return kept ? path : std::string();
}

}  // namespace cgene
