#include "window/window_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <cstdio>

#include "window/form1.h"

namespace cgene::view {

namespace {

// A headless program has no application object of its own: one is made for its pictures and
// kept until the program ends.
void EnsureApplication() {
  if (QApplication::instance() == nullptr) {
    // The runner's stderr carries the message boxes only: the toolkit's notes stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
    });
    // A headless runner needs no display: the offscreen platform renders the window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cgene-batch";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
}

}  // namespace

std::string WindowPicturePng(Workbench& workbench) {
  EnsureApplication();
  Form1 form(workbench);
  form.Refresh();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!form.grab().save(&buffer, "PNG")) return {};
  return png.toStdString();
}

std::string WindowPictureSvg(Workbench& workbench) {
  EnsureApplication();
  Form1 form(workbench);
  form.Refresh();
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(form.size());
  generator.setViewBox(form.rect());
  generator.setTitle(QString::fromStdString(workbench.State().title));
  QPainter painter;
  if (!painter.begin(&generator)) return {};
  form.render(&painter);
  painter.end();
  return svg.toStdString();
}

}  // namespace cgene::view
