#include "batch/batch_run.h"

#include <string>
#include <vector>

#include "batch/output_file.h"
#include "run/message_sink.h"
#include "workbench/state_json.h"
#include "workbench/workbench.h"
#ifdef CGENE_WITH_VIEW
#include "window/window_picture.h"
#endif

namespace cgene::batch {
namespace {

// Each message box becomes one line on the error stream, and is kept for the run record.
class StreamMessages final : public MessageSink {
 public:
  explicit StreamMessages(std::ostream& err) : err_(err) {}
  void Show(std::string_view text) override {
    err_ << text << '\n';
    texts.emplace_back(text);
  }
  std::vector<std::string> texts;

 private:
  std::ostream& err_;
};

}  // namespace

int RunBatch(const BatchArguments& arguments, std::ostream& out, std::ostream& err) {
  StreamMessages messages(err);
  Workbench workbench(messages);
  workbench.Seeds().fixed = arguments.seed;
  workbench.TypeOutputFileName(arguments.data_path);
  workbench.SelectFigure(static_cast<std::int16_t>(arguments.figure));
  for (const RowEdit& edit : arguments.edits) {
    workbench.TypeValue(edit.row, edit.text);
    workbench.LeaveValueBox(edit.row);
  }
  if (!arguments.edits.empty()) workbench.RunSimulation();

  int status = messages.texts.empty() ? 0 : 1;
  if (arguments.png_path) {
#ifdef CGENE_WITH_VIEW
    const std::string png = view::WindowPicturePng(workbench);
    const std::string reason =
        png.empty() ? "the picture could not be made" : WriteWholeFile(*arguments.png_path, png);
    if (!reason.empty()) {
      err << "cgene-batch: cannot write the picture " << *arguments.png_path << ": " << reason
          << '\n';
      status = 1;
    }
#else
    err << "cgene-batch: this build has no picture export\n";
    status = 1;
#endif
  }
  if (arguments.print_state) {
    out << StateJson(workbench.State(), messages.texts, workbench.Seeds().last_used) << '\n';
    if (const std::string reason = FlushStream(out); !reason.empty()) {
      err << "cgene-batch: cannot write the state to standard output: " << reason << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace cgene::batch
