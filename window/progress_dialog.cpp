#include "window/progress_dialog.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>

namespace cgene::view {
namespace {

// A run shorter than this shows no bar; once shown, bar and plot move this often.
constexpr qint64 kQuietStartMs = 500;
constexpr qint64 kRefreshMs = 100;
constexpr int kSteps = 1000;
constexpr const char* kRunningWords = "Running the figure...";

}  // namespace

ProgressDialog::ProgressDialog(QWidget* window, std::function<QString()> run_title,
                               std::function<void()> show_state, std::function<void()> show_points)
    : window_(window),
      run_title_(std::move(run_title)),
      show_state_(std::move(show_state)),
      show_points_(std::move(show_points)) {}

ProgressDialog::~ProgressDialog() {
  delete dialog_;
}

void ProgressDialog::Start() {
  running_ = true;
  cancelled_ = false;
  if (dialog_ != nullptr) dialog_->reset();  // the last run's Cancel is not this run's
  started_.start();
  last_shown_.invalidate();
  words_ = kRunningWords;
  aside_title_.clear();
}

void ProgressDialog::WaitAside(const QString& title) {
  aside_title_ = title;
  if (input_block_ == nullptr) input_block_ = std::make_unique<InputBlock>(window_);
}

void ProgressDialog::Finish() {
  running_ = false;
  input_block_.reset();
  HideBar();
}

void ProgressDialog::HideBar() {
  if (dialog_ != nullptr) dialog_->hide();
}

void ProgressDialog::MakeBar() {
  dialog_ = new QProgressDialog(words_, "Cancel", 0, kSteps, window_);
  dialog_->setObjectName("RunProgress");
  // A close button as the only one: the bar is not to be minimised apart from its window, nor
  // to grow (its size is fixed too, for window managers that keep the buttons regardless).
  dialog_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
  dialog_->setMinimumDuration(0);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  // Cancel, or Escape and the close button, which reject the bar.
  QObject::connect(dialog_, &QProgressDialog::canceled, [this] { cancelled_ = true; });
  QObject::connect(dialog_, &QDialog::rejected, [this] { cancelled_ = true; });
}

// Of a fixed size, wide enough for the title in a bold font beside a title bar's buttons.
void ProgressDialog::ShowBar(const QString& title) {
  dialog_->setWindowTitle(title);
  QFont bold = dialog_->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const QSize fitting = dialog_->sizeHint();
  dialog_->setFixedSize(
      std::max(fitting.width(), metrics.horizontalAdvance(title) + 8 * metrics.height()),
      fitting.height());
  dialog_->show();
}

// The cleared plot and the new labels are shown from the run's start, not from its first
// report: a long run would show the last drawing and labels until then.
void ProgressDialog::BeforeFirstPoint() {
  if (running_) show_state_();
}

bool ProgressDialog::Continue(double done) {
  if (cancelled_) return false;
  if (!running_ || started_.elapsed() < kQuietStartMs) return true;
  if (last_shown_.isValid() && last_shown_.elapsed() < kRefreshMs) return true;
  ShowProgress(done);
  show_points_();
  QCoreApplication::processEvents(QEventLoop::AllEvents, kRefreshMs / 2);
  return !cancelled_;
}

bool ProgressDialog::ContinueAside(double done, const QString& words) {
  words_ = words;
  if (dialog_ != nullptr) dialog_->setLabelText(words_);
  if (!cancelled_ && running_ && started_.elapsed() >= kQuietStartMs) ShowProgress(done);
  return !cancelled_;
}

void ProgressDialog::ShowProgress(double done) {
  last_shown_.start();
  if (dialog_ == nullptr) MakeBar();
  // The window takes no clicks while the run goes on, from before the first events are
  // handled: clicks made meanwhile are dropped too.
  if (input_block_ == nullptr) input_block_ = std::make_unique<InputBlock>(window_);
  if (!dialog_->isVisible()) {
    dialog_->setLabelText(words_);
    ShowBar(aside_title_.isEmpty() ? run_title_() : aside_title_);
  }
  dialog_->setValue(static_cast<int>(std::clamp(done, 0.0, 1.0) * kSteps));
}

}  // namespace cgene::view
