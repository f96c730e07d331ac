#include "window/figure_about.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "workbench/describe/description_render.h"
#include "workbench/describe/figure_descriptions.h"

namespace cgene::view {
namespace {

constexpr int kWidth = 620;

}  // namespace

// A top-level window owned by the main one: it closes with it and stays over it.
FigureAbout::FigureAbout(QWidget* main_window)
    : QWidget(main_window, Qt::Window), main_window_(main_window), text_(new QTextBrowser(this)) {
  setObjectName("AboutFigure");
  text_->setObjectName("AboutFigureText");
  text_->setOpenLinks(false);
  text_->setAccessibleName("Description of the figure");
  // The description's own sizes: the main window's 8-point interface font is too small to read.
  QFont font = QGuiApplication::font();
  text_->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  resize(kWidth, main_window->height());
}

void FigureAbout::ShowFigure(int code) {
  if (code == code_) return;
  code_ = code;
  if (code < 0) {
    setWindowTitle("About this figure");
    text_->setHtml(
        "<h2>About this figure</h2><p>Press a figure button: this window then says what the "
        "figure asks, the equations its model iterates, what its curves show, what each row "
        "means and what to try, and follows every figure you choose.</p>");
    return;
  }
  setWindowTitle("About " + QString::fromStdString(FigureHeading(code)).section(" - ", 0, 0));
  text_->setHtml(QString::fromStdString(FigureDescriptionHtml(code)));
}

void FigureAbout::Open() {
  if (!placed_) PlaceBesideMainWindow();
  show();
  raise();
  activateWindow();
}

QPoint PlaceBeside(const QRect& main, const QRect& room, int width) {
  if (main.right() + width <= room.right()) return {main.right() + 1, main.top()};
  if (main.left() - width >= room.left()) return {main.left() - width, main.top()};
  return {room.right() + 1 - width, main.top()};
}

void FigureAbout::PlaceBesideMainWindow() {
  placed_ = true;
  const QScreen* screen = main_window_->screen();
  const QRect main = main_window_->frameGeometry();
  const QRect room = screen != nullptr ? screen->availableGeometry() : main;
  const int frame = main.width() - main_window_->width();
  move(PlaceBeside(main, room, kWidth + frame));
}

}  // namespace cgene::view
