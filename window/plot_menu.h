// The plot area's menu: "Save picture...", "Copy data", "Keep this run" and the others, each
// also a shortcut of the whole window, offered as the workbench's state allows.
#pragma once

#include <QAction>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "workbench/workbench.h"

namespace cgene::view {

class PlotMenu {
 public:
  // What each item does when it is chosen or its shortcut pressed.
  struct Acts {
    std::function<void()> save_picture;
    std::function<void()> copy_picture;
    std::function<void()> save_data;
    std::function<void()> copy_data;
    std::function<void()> keep_run;
    std::function<void()> forget_kept_run;
    std::function<void()> sweep_row;
    std::function<void()> sweep_view;
    std::function<void()> about_figure;
  };

  // The items as actions of the window, whose shortcuts hold wherever its focus is.
  PlotMenu(QWidget& window, Acts acts);

  // Only a run that has drawn (`shows_runs`) can be saved; only the last run, while no sweep
  // hides it, can be copied or kept; only a kept run forgotten; only a sheet with a row that
  // may sweep swept; only a sweep shown seen as its family or its summary.
  void Offer(const Workbench& workbench, bool shows_runs);
  // The menu at a point of the screen, until the user has chosen or closed it.
  void Show(QWidget& window, const QPoint& at) const;

 private:
  QAction* save_picture_;
  QAction* copy_picture_;
  QAction* save_data_;
  QAction* copy_data_;
  QAction* keep_run_;
  QAction* forget_kept_run_;
  QAction* sweep_row_;
  QAction* sweep_view_;
  QAction* about_figure_;
};

}  // namespace cgene::view
