#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <thread>

#include "run/data_file.h"
#include "sheet/number_text.h"
#include "window/form1.h"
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
  // Numbers are written with the decimal mark of the user's number settings.
  const QString mark = QLocale().decimalPoint();
  if (mark.size() == 1 && mark[0].unicode() < 128) {
    cgene::SetDecimalMark(static_cast<char>(mark[0].unicode()));
  }

  cgene::view::QtMessageBox messages;
  cgene::Workbench workbench(messages);
  cgene::view::Form1 form(workbench);
  messages.SetParent(&form);
  form.show();
  fonts.join();
  return app.exec();
}
