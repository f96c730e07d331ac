// The tables of cases that the window's tests share with the page's and the core's.
#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace cgene::view {

// A table of cases; a table that cannot be read stops the test at once.
inline QJsonObject CaseTable(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  QJsonParseError error;
  const QJsonDocument table = QJsonDocument::fromJson(file.readAll(), &error);
  if (table.isNull()) {
    qFatal("%s: %s at %d", qPrintable(path), qPrintable(error.errorString()), error.offset);
  }
  return table.object();
}

}  // namespace cgene::view
