// The progress of a long run in the window: after a moment a modal bar with Cancel shows how
// far the run has come, while the plot area goes on showing the points drawn so far.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <functional>

#include "run/run_progress.h"

namespace cgene::view {

class ProgressDialog final : public RunProgress {
 public:
  // `show_points` brings the plot area up to date with the drawing.
  ProgressDialog(QWidget* window, std::function<void()> show_points);
  ~ProgressDialog() override;
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  // Around every click that may run a figure.
  void Start();
  void Finish();
  bool Running() const { return running_; }
  // Asks the run going on to stop at its next report.
  void Cancel() { cancelled_ = true; }

  bool Continue(double done) override;

 private:
  QWidget* window_;
  std::function<void()> show_points_;
  QPointer<QProgressDialog> dialog_;
  QElapsedTimer started_;
  QElapsedTimer last_shown_;
  bool running_ = false;
  bool cancelled_ = false;
};

}  // namespace cgene::view
