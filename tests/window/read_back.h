// What the window tests read back of a run: the bytes of a file it wrote, the colours of a
// picture it drew.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

namespace cgene::view {

// The file's bytes; none when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether some pixel of the picture has the colour, whatever the pixel's alpha.
inline bool HasColour(const QImage& image, const QColor& colour) {
  const QRgb wanted = colour.rgb() & 0xFFFFFF;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == wanted) return true;
    }
  }
  return false;
}

}  // namespace cgene::view
