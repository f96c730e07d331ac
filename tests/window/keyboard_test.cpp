// The window's keyboard, case by case from the table that the page's test runs too: the focus
// chain, Enter in a box and on a button, typing into the box that has the focus.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "find_controls.h"
#include "run/message_sink.h"
#include "window/form1.h"
#include "workbench/workbench.h"

namespace cgene::view {
namespace {

class KeptMessages final : public MessageSink {
 public:
  void Show(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

// The table's cases; a table that cannot be read stops the test at once.
QJsonArray KeyboardCases() {
  QFile file(CGENE_KEYBOARD_CASES);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", CGENE_KEYBOARD_CASES);
  QJsonParseError error;
  const QJsonDocument table = QJsonDocument::fromJson(file.readAll(), &error);
  if (table.isNull()) {
    qFatal("%s: %s at %d", CGENE_KEYBOARD_CASES, qPrintable(error.errorString()), error.offset);
  }
  return table.object()["cases"].toArray();
}

// One key of a case, pressed on the control that has the focus: "Tab", "Shift+Tab", "Enter",
// "PageDown", "PageUp", "Ctrl+Tab", or {"type": text} typed key by key.
void PressKey(const QJsonValue& key) {
  QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused != nullptr);
  if (key.isObject()) {
    QTest::keyClicks(focused, key.toObject()["type"].toString());
  } else if (key == "Tab") {
    QTest::keyClick(focused, Qt::Key_Tab);
  } else if (key == "Shift+Tab") {
    QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
  } else if (key == "Enter") {
    QTest::keyClick(focused, Qt::Key_Return);
  } else if (key == "PageDown") {
    QTest::keyClick(focused, Qt::Key_PageDown);
  } else if (key == "PageUp") {
    QTest::keyClick(focused, Qt::Key_PageUp);
  } else if (key == "Ctrl+Tab") {
    QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
  } else {
    QFAIL(qPrintable("no such key in the table: " + key.toString()));
  }
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  KeptMessages messages_;
  std::unique_ptr<Workbench> workbench_;
  std::unique_ptr<Form1> form_;

 private slots:
  void init() {
    // The runs write their data files here, not into the folder the test was started in.
    QDir::setCurrent(dir_.path());
    form_.reset();  // the window goes before the workbench it shows
    workbench_ = std::make_unique<Workbench>(messages_);
    form_ = std::make_unique<Form1>(*workbench_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  void keysMoveTheFocusAndTidyAsTheTableSays_data() {
    QTest::addColumn<QJsonObject>("keyboard_case");
    for (const QJsonValue& c : KeyboardCases()) {
      const QJsonObject keyboard_case = c.toObject();
      QTest::addRow("%s", qPrintable(keyboard_case["name"].toString())) << keyboard_case;
    }
  }

  void keysMoveTheFocusAndTidyAsTheTableSays() {
    QFETCH(QJsonObject, keyboard_case);
    for (const QJsonValue& control : keyboard_case["clicks"].toArray()) {
      ClickControl(*form_, control.toString());
    }
    auto* from = FindControl<QWidget>(*form_, keyboard_case["from"].toString());
    from->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(from)) box->selectAll();
    QCOMPARE(QApplication::focusWidget(), from);

    for (const QJsonValue& key : keyboard_case["keys"].toArray()) PressKey(key);

    QCOMPARE(QApplication::focusWidget()->objectName(), keyboard_case["focus"].toString());
    const QJsonObject boxes = keyboard_case["boxes"].toObject();
    for (auto box = boxes.begin(); box != boxes.end(); ++box) {
      QCOMPARE(FindControl<QLineEdit>(*form_, box.key())->text(), box.value().toString());
    }
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::KeyboardTest)
#include "keyboard_test.moc"
