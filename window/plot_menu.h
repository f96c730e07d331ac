// The plot area's menu: "Save picture...", "Copy data", "Keep this run" and the others, each
// also a shortcut of the whole window, offered as the workbench's state allows
// (workbench/view/plot_menu_items.h, which the page's menu shows too).
#pragma once

#include <QAction>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

#include "workbench/view/plot_menu_items.h"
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

  void Offer(const Workbench& workbench);
  // The menu at a point of the screen, until the user has chosen or closed it.
  void Show(QWidget& window, const QPoint& at) const;

 private:
  std::array<QAction*, kPlotMenuItemCount> actions_{};
};

}  // namespace cgene::view
