// An empty window of the toolkit, of a given size: what any window of it costs to map, against
// which the window's start is timed (bench/window_start.py).
//   cgene-bench-minimal-window WIDTH HEIGHT
#include <QApplication>
#include <QStringList>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList size = QApplication::arguments();
  if (size.size() != 3) return 2;
  QWidget window;
  window.resize(size[1].toInt(), size[2].toInt());
  window.show();
  return QApplication::exec();
}
