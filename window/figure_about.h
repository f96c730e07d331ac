// "About this figure": a window of its own beside the main one that describes the figure
// selected, and follows it to the next figure button.
#pragma once

#include <QPoint>
#include <QRect>
#include <QTextBrowser>
#include <QWidget>
#include <optional>

namespace cgene::view {

// The frame of a window `width` wide (frame included, `narrowest` at the least) beside the main
// window's frame, as tall as it: to its right when the whole width fits in room, else to its
// left; else on the side with more room, as wide as that room leaves, and where even the
// narrowest does not fit there, at room's edge on that side, over the main window as little as
// it can.
QRect PlaceBeside(const QRect& main, const QRect& room, int width, int narrowest);

class FigureAbout final : public QWidget {
  Q_OBJECT

 public:
  explicit FigureAbout(QWidget* main_window);

  // Shows the description of figure code, or, for -1, what this window will show.
  void ShowFigure(int code);
  int Figure() const { return code_; }
  // Shows the window beside the main one (or where the user last put it) and above it, and
  // leaves the keyboard with the main window.
  void Open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void PlaceBesideMainWindow();
  void FollowMainWindow();

  QWidget* main_window_;
  QTextBrowser* text_;
  int code_ = -2;  // none shown yet
  // Where the frame stands from the main window's frame, kept while the main window moves.
  QPoint offset_;
  // The place this window last asked for: a move elsewhere is the user's (or the window
  // manager's), and its place is then kept for the next opening.
  std::optional<QPoint> asked_;
  bool placed_by_user_ = false;
};

}  // namespace cgene::view
