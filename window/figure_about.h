// "About this figure": a window of its own beside the main one that describes the figure
// selected, and follows it to the next figure button.
#pragma once

#include <QTextBrowser>
#include <QWidget>

namespace cgene::view {

// Where a window of width (frame included) stands beside the main window's frame: to its right
// when that fits in room, else to its left, else at room's right edge, over the main window.
QPoint PlaceBeside(const QRect& main, const QRect& room, int width);

class FigureAbout final : public QWidget {
  Q_OBJECT

 public:
  explicit FigureAbout(QWidget* main_window);

  // Shows the description of figure code, or, for -1, what this window will show.
  void ShowFigure(int code);
  int Figure() const { return code_; }
  // Shows the window beside the main one, where the screen has room, and raises it.
  void Open();

 private:
  void PlaceBesideMainWindow();

  QWidget* main_window_;
  QTextBrowser* text_;
  int code_ = -2;  // none shown yet
  bool placed_ = false;
};

}  // namespace cgene::view
