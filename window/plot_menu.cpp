#include "window/plot_menu.h"

#include <QKeySequence>
#include <QMenu>
#include <utility>

#include "workbench/sweep/sweep_proposal.h"

namespace cgene::view {
namespace {

QAction* AddAction(QWidget& window, const QString& text, const QKeySequence& keys,
                   std::function<void()> act) {
  auto* action = new QAction(text, &window);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcutVisibleInContextMenu(true);
  QObject::connect(action, &QAction::triggered, &window, std::move(act));
  window.addAction(action);
  return action;
}

}  // namespace

PlotMenu::PlotMenu(QWidget& window, Acts acts)
    : save_picture_(AddAction(window, "Save picture...", QKeySequence(Qt::CTRL | Qt::Key_S),
                              std::move(acts.save_picture))),
      copy_picture_(AddAction(window, "Copy picture",
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                              std::move(acts.copy_picture))),
      save_data_(AddAction(window, "Save data as CSV...",
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                           std::move(acts.save_data))),
      copy_data_(AddAction(window, "Copy data", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                           std::move(acts.copy_data))),
      keep_run_(AddAction(window, "Keep this run", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
                          std::move(acts.keep_run))),
      forget_kept_run_(AddAction(window, "Forget the kept run",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                                 std::move(acts.forget_kept_run))),
      sweep_row_(AddAction(window, "Sweep a row...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
                           std::move(acts.sweep_row))),
      sweep_view_(AddAction(window, "Sweep view...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
                            std::move(acts.sweep_view))),
      about_figure_(AddAction(window, "About this figure", QKeySequence(Qt::Key_F1),
                              std::move(acts.about_figure))) {}

// A sweep shown hides the last run: its data and its drawing are not offered then.
void PlotMenu::Offer(const Workbench& workbench, bool shows_runs) {
  for (QAction* action : {save_picture_, copy_picture_, save_data_}) {
    action->setEnabled(shows_runs);
  }
  const bool shows_last_run =
      workbench.LastRunSheet() != nullptr && workbench.ShownSweep() == nullptr;
  copy_data_->setEnabled(shows_last_run);
  keep_run_->setEnabled(shows_last_run);
  forget_kept_run_->setEnabled(workbench.Kept() != nullptr);
  sweep_row_->setEnabled(!SweepableRows(workbench.State()).empty());
  sweep_view_->setEnabled(workbench.ShownSweep() != nullptr);
}

void PlotMenu::Show(QWidget& window, const QPoint& at) const {
  QMenu menu(&window);
  menu.addActions({save_picture_, copy_picture_, save_data_, copy_data_});
  menu.addSeparator();
  menu.addActions({keep_run_, forget_kept_run_, sweep_row_, sweep_view_});
  menu.addSeparator();
  menu.addAction(about_figure_);
  menu.exec(at);
}

}  // namespace cgene::view
