#include "window/window_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "window/form1.h"

namespace cgene::view {

std::string WindowPicturePng(Workbench& workbench) {
  std::unique_ptr<QApplication> app;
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
    app = std::make_unique<QApplication>(argc, argv);
  }
  Form1 form(workbench);
  form.Refresh();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!form.grab().save(&buffer, "PNG")) return {};
  return png.toStdString();
}

}  // namespace cgene::view
