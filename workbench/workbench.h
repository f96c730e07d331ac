// The window's behaviour without the toolkit: every click and lost focus of the window is a
// call here, and the view shows the resulting state and drawing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/data_file.h"
#include "run/display_list.h"
#include "run/message_sink.h"
#include "run/run_context.h"
#include "run/run_progress.h"
#include "run/size_only_canvas.h"
#include "sheet/window_state.h"
#include "workbench/run_points.h"

namespace cgene {

struct SweepResult;

// The seed that a random figure takes when none is fixed: the local time of day in whole
// seconds.
std::uint32_t ClockSeed();

// Whether the runs keep what they draw in the display list. A session that shows no plot area
// and saves no picture need not: a dense run would keep close to a million shapes for nothing.
enum class Drawing { kKept, kLeftOut };

class Workbench {
 public:
  // decimal_mark is the one of the user's number settings: every number that the workbench
  // writes in the general number format has it, in the data file and its copy, the labels and
  // the sheet; a view reads the plotted points with it. It stays the same for the workbench's
  // life, so workbenches on many threads may each have their own.
  explicit Workbench(MessageSink& messages, Drawing drawing = Drawing::kKept,
                     char decimal_mark = '.');
  // The runs draw on the workbench's own plot area, which a copy would not have.
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  const WindowState& State() const { return state_; }
  const DisplayList& Plot() const { return plot_; }
  DisplayList& Plot() { return plot_; }
  SeedSource& Seeds() { return seeds_; }
  char DecimalMark() const { return decimal_mark_; }
  // Where runs report how far they have come (none by default).
  void SetProgress(RunProgress* progress) { progress_ = progress; }
  RunProgress* Progress() const { return progress_; }

  // Called before every message box of a run, so that the view first shows the state the
  // message speaks of: the new title and sheet, the cleared plot and the points drawn so far.
  // An empty function stops the calls.
  void BeforeEachMessage(std::function<void()> show_state) {
    messages_.before_show = std::move(show_state);
  }
  // From now on every run keeps a log of every point it plots, for its tidy table; a long run's
  // log takes memory, so a workbench keeps none unless asked.
  void LogPoints() { log_points_ = true; }

  // Where nothing can be written to disk (the page), every run keeps its data-file lines here
  // instead of in the file that the output-file box names.
  void KeepDataInMemory(std::string& lines) { data_in_memory_ = &lines; }
  // Every run writes its data-file lines to this descriptor, open already (cgene-batch's
  // standard output), instead of the file that the box names; kNoDescriptor stops it.
  void SendDataTo(int descriptor) { data_descriptor_ = descriptor; }

  // A figure button: the common start, the figure's setup and title, a run, its captions.
  void SelectFigure(std::int16_t code);
  // "Repeat simulation": a run of the sheet as edited, without captions.
  void RunSimulation();
  // A value box losing the focus.
  void LeaveValueBox(int row);
  void Back() { state_.page_two_shown = false; }
  void Forward() { state_.page_two_shown = true; }

  // The sheet as the last run read it, for the run record of a picture.
  struct LastRun {
    int figure;
    std::array<ParameterRow, kRowCount> rows;
    bool repeated;  // "Repeat simulation", not a figure button
  };
  const LastRun* LastRunSheet() const { return last_run_ ? &*last_run_ : nullptr; }
  // The data file the last run kept, empty when it kept none.
  const std::string& LastDataFile() const { return last_data_file_; }

  // The points of the last run and the captions that name its curves, as its tidy table
  // shows them; none unless the workbench logs points.
  const RunPoints& LastPoints() const { return points_; }
  // Hands the points of the last run over, leaving none.
  RunPoints TakeLastPoints() { return std::exchange(points_, RunPoints()); }
  // Shows `take` the points that the run going on (or the last run) has logged since the last
  // call, with the captions that name their curves as that run names them, then forgets them:
  // a table written while its run goes on holds a few thousand points at a time.
  void HandOnLoggedPoints(const std::function<void(const RunPoints&)>& take);

  // A run pinned to compare later runs with: its drawing, its sheet, the seed it took and its
  // points.
  struct KeptRun {
    DisplayList plot;
    LastRun sheet;
    std::optional<std::uint32_t> seed;
    RunPoints points;
  };
  // "Keep this run": pins the drawing of the last run; later runs draw over a copy of it.
  // Before any run there is nothing to keep.
  void KeepRun();
  void ForgetKeptRun() { kept_.reset(); }
  const KeptRun* Kept() const { return kept_ ? &*kept_ : nullptr; }
  // The kept run to show beneath the plot: the kept run while the figure shown is one it lies
  // beneath (workbench/kept_run_groups.h), none under others (it stays kept, and shows again
  // beneath the next run of its group).
  const KeptRun* KeptBeneath() const;

  // A sweep's runs, shown in the plot area in place of the last run's drawing until the next
  // run of the workbench: the window and the page draw them over each other in colours, and
  // a picture records the sweep. The sheet stays as it is.
  void ShowSweep(std::shared_ptr<const SweepResult> sweep) { sweep_ = std::move(sweep); }
  const SweepResult* ShownSweep() const { return sweep_.get(); }

  // Puts recorded rows back into the sheet as they were, locks and marks included.
  void RestoreRows(const std::array<ParameterRow, kRowCount>& rows);
  // Puts the whole window's state back as it was (title, sheet, labels, output file, page):
  // the state a figure's button left, for later runs of the same figure to start from. The
  // plot and the points stay; the next run clears them.
  void RestoreState(const WindowState& state) { state_ = state; }

  // Typing into the boxes; only an unlocked value box takes text.
  void TypeValue(int row, std::string_view text);
  void TypeLimits(int row, std::string_view min, std::string_view max);
  void TypeOutputFileName(std::string_view text);

 private:
  // The message box, preceded by the view's catching up with the state.
  class ShownStateMessages final : public MessageSink {
   public:
    explicit ShownStateMessages(MessageSink& messages) : messages_(messages) {}
    void Show(std::string_view text) override {
      if (before_show) before_show();
      messages_.Show(text);
    }
    std::function<void()> before_show;

   private:
    MessageSink& messages_;
  };

  // A run of the sheet as it stands, recorded as "Repeat simulation" or as a figure button's.
  void Run(bool repeated);

  WindowState state_;
  DisplayList plot_;
  SizeOnlyCanvas left_out_{plot_};
  Canvas& canvas_;  // plot_, or left_out_ when the drawing is left out
  ShownStateMessages messages_;
  SeedSource seeds_;
  std::optional<LastRun> last_run_;
  std::string last_data_file_;
  bool log_points_ = false;
  RunPoints points_;
  std::optional<KeptRun> kept_;
  std::shared_ptr<const SweepResult> sweep_;
  std::string* data_in_memory_ = nullptr;
  int data_descriptor_ = kNoDescriptor;
  RunProgress* progress_ = nullptr;
  const char decimal_mark_;
};

}  // namespace cgene
