#include "window/figure_about.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "workbench/describe/description_render.h"
#include "workbench/describe/figure_descriptions.h"

namespace cgene::view {
namespace {

constexpr int kWidth = 620;
// The narrowest column in which the description still reads well, some 45 characters.
constexpr int kNarrowestWidth = 300;

}  // namespace

// A tool window of the main one: the window manager keeps it above the main window, it closes
// with it, and it shows without taking the keyboard from the main window, whose shortcuts
// (F1, Ctrl+S and the others) go on working.
FigureAbout::FigureAbout(QWidget* main_window)
    : QWidget(main_window, Qt::Tool), main_window_(main_window), text_(new QTextBrowser(this)) {
  setObjectName("AboutFigure");
  setAttribute(Qt::WA_ShowWithoutActivating);
  text_->setObjectName("AboutFigureText");
  text_->setOpenLinks(false);
  text_->setAccessibleName("Description of the figure");
  text_->verticalScrollBar()->setAccessibleName("Scrolls the description up and down");
  text_->horizontalScrollBar()->setAccessibleName("Scrolls the description sideways");
  // The description's own sizes: the main window's 8-point interface font is too small to read.
  QFont font = QGuiApplication::font();
  text_->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  resize(kWidth, main_window->height());
  main_window->installEventFilter(this);
}

void FigureAbout::ShowFigure(int code) {
  if (code == code_) return;
  code_ = code;
  if (code < 0) {
    setWindowTitle("About this figure");
    text_->setHtml(QString::fromStdString(NoFigureDescriptionHtml()));
    return;
  }
  setWindowTitle("About " + QString::fromStdString(FigureHeading(code)).section(" - ", 0, 0));
  text_->setHtml(QString::fromStdString(FigureDescriptionHtml(code)));
}

void FigureAbout::Open() {
  if (!isVisible()) {
    if (!placed_by_user_) PlaceBesideMainWindow();
    FollowMainWindow();
  }
  show();
  raise();
}

QRect PlaceBeside(const QRect& main, const QRect& room, int width, int narrowest) {
  const int right_room = room.right() - main.right();
  const int left_room = main.left() - room.left();
  if (right_room >= width) return {main.right() + 1, main.top(), width, main.height()};
  if (left_room >= width) return {main.left() - width, main.top(), width, main.height()};
  const int fitted = std::max(std::max(right_room, left_room), narrowest);
  const int left = right_room >= left_room ? std::min(main.right() + 1, room.right() + 1 - fitted)
                                           : std::max(main.left() - fitted, room.left());
  return {left, main.top(), fitted, main.height()};
}

void FigureAbout::PlaceBesideMainWindow() {
  const QScreen* screen = main_window_->screen();
  const QRect main = main_window_->frameGeometry();
  const QRect room = screen != nullptr ? screen->availableGeometry() : main;
  const int frame_width = main.width() - main_window_->width();
  const QRect place = PlaceBeside(main, room, kWidth + frame_width, kNarrowestWidth + frame_width);
  resize(place.width() - frame_width, main_window_->height());
  offset_ = place.topLeft() - main.topLeft();
}

void FigureAbout::FollowMainWindow() {
  asked_ = main_window_->pos() + offset_;
  move(*asked_);
}

bool FigureAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_window_ && event->type() == QEvent::Move && isVisible()) FollowMainWindow();
  return QWidget::eventFilter(watched, event);
}

void FigureAbout::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!isVisible() || pos() == asked_) return;
  offset_ = pos() - main_window_->pos();
  placed_by_user_ = true;
}

}  // namespace cgene::view
