// The progress of a long run in the window: after a moment a small bar with Cancel shows how
// far the run has come, while the plot area goes on showing the points drawn so far. The
// window takes no clicks or keys meanwhile, but closing it cancels the run.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "run/run_progress.h"
#include "window/input_block.h"

namespace cgene::view {

class ProgressDialog final : public RunProgress {
 public:
  // `run_title` names the run going on, on the bar's title; `show_state` shows the window's
  // state at once, when a run has cleared its plot and set its labels; `show_points` brings the
  // plot area up to date with the drawing.
  ProgressDialog(QWidget* window, std::function<QString()> run_title,
                 std::function<void()> show_state, std::function<void()> show_points);
  ~ProgressDialog() override;
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  // Around every click that may run a figure.
  void Start();
  void Finish();
  bool Running() const { return running_; }
  // Asks the run going on to stop at its next report.
  void Cancel() { cancelled_ = true; }
  // Whether the run going on is to stop; read from any thread.
  bool CancelAsked() const { return cancelled_; }

  // Work on threads of their own, which this thread waits for while it handles the window's
  // events: after Start, the window takes no clicks from the start, and the bar is titled
  // `title`.
  void WaitAside(const QString& title);
  // How far that work has come, `done` of 1, said on the bar in `words` ("3 of 10 runs
  // done"); false once it is to stop.
  bool ContinueAside(double done, const QString& words);
  // Takes the bar off the screen, before a message box: a run that goes on shows it again.
  void HideBar();

  bool Continue(double done) override;
  void BeforeFirstPoint() override;

 private:
  void MakeBar();
  void ShowBar(const QString& title);
  // Brings the bar up to `done` after the quiet start, and lets the window's events through.
  void ShowProgress(double done);

  QWidget* window_;
  std::function<QString()> run_title_;
  std::function<void()> show_state_;
  std::function<void()> show_points_;
  QPointer<QProgressDialog> dialog_;
  std::unique_ptr<InputBlock> input_block_;
  QElapsedTimer started_;
  QElapsedTimer last_shown_;
  bool running_ = false;
  // Written on the window's thread, read also by the threads of a sweep.
  std::atomic<bool> cancelled_ = false;
  QString words_;        // the bar's text
  QString aside_title_;  // the bar's title while work goes on aside, else empty
};

}  // namespace cgene::view
