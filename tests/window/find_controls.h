// Finding the window's controls by their names, as the window tests drive them.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace cgene::view {

// The named control of the window; a test that names none stops at once.
template <typename T>
T* FindControl(QWidget& window, const QString& name) {
  T* widget = window.findChild<T*>(name);
  if (widget == nullptr) qFatal("no widget %s", qPrintable(name));
  return widget;
}

inline void ClickControl(QWidget& window, const QString& name) {
  QTest::mouseClick(FindControl<QPushButton>(window, name), Qt::LeftButton);
}

}  // namespace cgene::view
