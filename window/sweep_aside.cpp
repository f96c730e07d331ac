#include "window/sweep_aside.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <atomic>
#include <thread>

namespace cgene::view {
namespace {

// How often the bar follows the runs.
constexpr int kTickMs = 50;

// The runs done, as the sweep's threads tell them, and Cancel, as the bar asks it.
class CountedRuns final : public SweepProgress {
 public:
  CountedRuns(const ProgressDialog& progress, std::size_t total)
      : progress_(progress), total_(total) {}
  void RunDone(std::size_t done, std::size_t) override { done_ = done; }
  bool Cancelled() override { return progress_.CancelAsked(); }

  double Fraction() const {
    return total_ == 0 ? 0 : static_cast<double>(done_) / static_cast<double>(total_);
  }
  QString Words() const { return QString("%1 of %2 runs done").arg(done_.load()).arg(total_); }

 private:
  const ProgressDialog& progress_;
  const std::size_t total_;
  std::atomic<std::size_t> done_ = 0;
};

}  // namespace

std::variant<SweepResult, std::string> RunSweepAside(const SweepPlan& plan, SweepSettings settings,
                                                     ProgressDialog& progress,
                                                     const QString& title) {
  CountedRuns counted(progress, RunCount(plan));
  settings.progress = &counted;
  progress.WaitAside(title);
  progress.ContinueAside(0, counted.Words());

  std::variant<SweepResult, std::string> outcome;
  QEventLoop waiting;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout,
                   [&] { progress.ContinueAside(counted.Fraction(), counted.Words()); });
  ticks.start(kTickMs);
  std::thread sweeping([&] {
    outcome = RunSweep(plan, settings);
    // Queued: the wait may not have begun yet, and begins by taking it.
    QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
  });
  waiting.exec();
  sweeping.join();
  return outcome;
}

}  // namespace cgene::view
