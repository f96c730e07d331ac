// Finding the window's controls by their names, as the window tests drive them.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtTest>

#include "run/display_list.h"
#include "window/plot_area.h"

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

// Types text into the named box in place of what it holds, without leaving it.
inline void TypeIntoControl(QWidget& window, const QString& name, const QString& text) {
  auto* box = FindControl<QLineEdit>(window, name);
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

// The pixel of the plot area where a run placed the marker of point (x, y), x as a share of
// the plot's width: the run's own placing, 99 % of the height from y = 1 to y = 0 below a
// margin of 20 twips.
inline QPoint MarkerPixel(const PlotArea& plot_area, const DisplayList& plot, double x, double y) {
  const double px = plot.Width() * x;
  const double py = plot.Height() * 0.99 * (1 - y) + 20;
  return plot_area.contentsRect().topLeft() +
         QPointF(px * plot_area.PixelsPerTwip(), py * plot_area.PixelsPerTwip()).toPoint();
}

}  // namespace cgene::view
