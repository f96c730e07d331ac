#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <thread>

#include "run/data_file.h"
#include "window/decimal_mark.h"
#include "window/main_window.h"
#include "window/message_box.h"
#include "window/processors.h"
#include "workbench/workbench.h"

int main(int argc, char** argv) {
  cgene::LetFailedWritesBeReported();
  QApplication app(argc, argv);
  // The system's fonts are listed on another processor while the window's controls are made:
  // the first value box needs them.
  std::thread fonts([] { QFontDatabase::families(); });
  cgene::view::KeepOffThisProcessor(fonts);

  cgene::view::QtMessageBox messages;
  // The window writes its numbers with the decimal mark of the user's number settings.
  cgene::Workbench workbench(messages, cgene::Drawing::kKept,
                             cgene::view::DecimalMarkOf(QLocale()));
  cgene::view::MainWindow main_window(workbench);
  messages.SetParent(&main_window);
  main_window.show();
  fonts.join();
  return app.exec();
}
