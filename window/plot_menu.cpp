#include "window/plot_menu.h"

#include <QKeySequence>
#include <QMenu>
#include <utility>

#include "workbench/sweep/sweep_proposal.h"

namespace cgene::view {
namespace {

QAction* AddAction(QWidget& window, const PlotMenuItem& item, std::function<void()> act) {
  auto* action = new QAction(QString::fromUtf8(item.text.data(), item.text.size()), &window);
  action->setShortcut(QKeySequence::fromString(
      QString::fromUtf8(item.keys.data(), item.keys.size()), QKeySequence::PortableText));
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcutVisibleInContextMenu(true);
  QObject::connect(action, &QAction::triggered, &window, std::move(act));
  window.addAction(action);
  return action;
}

}  // namespace

PlotMenu::PlotMenu(QWidget& window, Acts acts) {
  std::array<std::function<void()>, kPlotMenuItemCount> chosen{};
  chosen[kSavePicture] = std::move(acts.save_picture);
  chosen[kCopyPicture] = std::move(acts.copy_picture);
  chosen[kSaveData] = std::move(acts.save_data);
  chosen[kCopyData] = std::move(acts.copy_data);
  chosen[kKeepRun] = std::move(acts.keep_run);
  chosen[kForgetKeptRun] = std::move(acts.forget_kept_run);
  chosen[kSweepRow] = std::move(acts.sweep_row);
  chosen[kSweepView] = std::move(acts.sweep_view);
  chosen[kAboutFigure] = std::move(acts.about_figure);
  for (std::size_t i = 0; i < kPlotMenuItemCount; ++i) {
    actions_[i] = AddAction(window, kPlotMenuItems[i], std::move(chosen[i]));
  }
}

void PlotMenu::Offer(const Workbench& workbench) {
  const PlotMenuOffer offer =
      OfferedPlotMenuItems(workbench, !SweepableRows(workbench.State()).empty());
  for (std::size_t i = 0; i < kPlotMenuItemCount; ++i) actions_[i]->setEnabled(offer[i]);
}

void PlotMenu::Show(QWidget& window, const QPoint& at) const {
  QMenu menu(&window);
  for (std::size_t i = 0; i < kPlotMenuItemCount; ++i) {
    if (kPlotMenuItems[i].after_separator) menu.addSeparator();
    menu.addAction(actions_[i]);
  }
  menu.exec(at);
}

}  // namespace cgene::view
