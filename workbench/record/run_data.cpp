#include "workbench/record/run_data.h"

#include "run/message_sink.h"
#include "workbench/figure_run.h"
#include "workbench/record/run_record.h"

namespace cgene {
namespace {

// Stops the run once its lines pass the limit; otherwise the caller's progress decides.
class LimitedLines final : public RunProgress {
 public:
  LimitedLines(const std::string& lines, std::size_t limit, RunProgress* progress)
      : lines_(lines), limit_(limit), progress_(progress) {}
  bool Continue(double done) override {
    // A replay of a repeat runs twice: a stop holds for both.
    if (too_large_ || cancelled_) return false;
    if (lines_.size() > limit_) {
      too_large_ = true;
      return false;
    }
    cancelled_ = progress_ != nullptr && !progress_->Continue(done);
    return !cancelled_;
  }
  // The last lines come after the last report.
  bool TooLarge() const { return too_large_ || lines_.size() > limit_; }
  bool Cancelled() const { return cancelled_; }

 private:
  const std::string& lines_;
  std::size_t limit_;
  RunProgress* progress_;
  bool too_large_ = false;
  bool cancelled_ = false;
};

}  // namespace

std::optional<RunData> DataOfLastRun(Workbench& workbench, std::size_t limit,
                                     RunProgress* progress) {
  std::optional<RunRecord> record = RecordOfLastRun(workbench);
  if (!record) return std::nullopt;
  // The messages were shown with the run itself; a second run of it says nothing. Only its
  // lines are wanted: its drawing is left out.
  RecordingMessages messages;
  Workbench scratch(messages, Drawing::kLeftOut, workbench.DecimalMark());
  RunData data;
  KeepDataFileInMemory(scratch, data.lines);
  LimitedLines limited(data.lines, limit, progress);
  scratch.SetProgress(&limited);
  ReplayRun(scratch, *record);
  if (limited.TooLarge()) {
    data.end = RunData::End::kTooLarge;
  } else if (limited.Cancelled()) {
    data.end = RunData::End::kCancelled;
  }
  if (data.end != RunData::End::kWhole) data.lines = std::string();
  return data;
}

std::optional<std::string> WhyDataNotCopied(RunData::End end) {
  switch (end) {
    case RunData::End::kWhole:
      return std::nullopt;
    case RunData::End::kTooLarge:
      return "The data of this run are larger than 100 MB, too large for the clipboard: write "
             "them to a data file instead.";
    case RunData::End::kCancelled:
      return "The data were not copied: the run was cancelled.";
  }
  return std::nullopt;
}

}  // namespace cgene
