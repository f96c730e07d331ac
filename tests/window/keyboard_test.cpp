// The window's keyboard, case by case from the table that the page's test runs too: the focus
// chain, Enter in a box and on a button, typing into the box that has the focus.
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

#include "case_table.h"
#include "find_controls.h"
#include "window_fixture.h"

namespace cgene::view {
namespace {

QJsonArray KeyboardCases() {
  return CaseTable(CGENE_KEYBOARD_CASES)["cases"].toArray();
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

class KeyboardTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(OpenWindow(Shown::kActive)); }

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
      Click(control.toString());
    }
    auto* from = Find<QWidget>(keyboard_case["from"].toString());
    from->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(from)) box->selectAll();
    QCOMPARE(QApplication::focusWidget(), from);

    for (const QJsonValue& key : keyboard_case["keys"].toArray()) PressKey(key);

    QCOMPARE(QApplication::focusWidget()->objectName(), keyboard_case["focus"].toString());
    const QJsonObject boxes = keyboard_case["boxes"].toObject();
    for (auto box = boxes.begin(); box != boxes.end(); ++box) {
      QCOMPARE(Find<QLineEdit>(box.key())->text(), box.value().toString());
    }
  }
};

}  // namespace cgene::view

QTEST_MAIN(cgene::view::KeyboardTest)
#include "keyboard_test.moc"
