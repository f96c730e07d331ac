#include "window/plot_files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "run/whole_file.h"
#include "workbench/table/tidy_table.h"
#include "workbench/view/picture_name.h"

namespace cgene::view {
namespace {

// Writes the bytes by the rule of every file cgene writes: a file replaced whole, so that a
// failed save leaves no half file, or a pipe or a device written as it stands. Returns why
// they could not be written, empty when they were.
QString WriteWhole(const QString& path, const std::string& bytes) {
  return QString::fromStdString(WriteWholeFile(QFile::encodeName(path).toStdString(), bytes));
}

QString FolderOrWorking(const QString& folder) {
  return folder.isEmpty() ? QDir::currentPath() : folder;
}

}  // namespace

QString PlotFiles::ProposedPicturePath(int figure) const {
  QString name = "figure.png";
  if (figure >= 0) name = QString::fromStdString(PictureFileName(FigureCaption(figure)));
  return QDir(FolderOrWorking(picture_folder_)).filePath(name);
}

QString PlotFiles::ProposedDataPath(int figure) const {
  const QString name = QFileInfo(ProposedPicturePath(figure)).completeBaseName() + ".csv";
  return QDir(FolderOrWorking(data_folder_)).filePath(name);
}

QString PlotFiles::AskPicturePath(QWidget& parent, int figure) const {
  QString filter;
  QString path = QFileDialog::getSaveFileName(&parent, "Save picture", ProposedPicturePath(figure),
                                              "PNG picture (*.png);;SVG picture (*.svg)", &filter);
  if (path.isEmpty()) return {};
  const QString ending = filter.startsWith("SVG") ? ".svg" : ".png";
  if (!path.endsWith(".png", Qt::CaseInsensitive) && !path.endsWith(".svg", Qt::CaseInsensitive)) {
    path += ending;
  }
  return path;
}

QString PlotFiles::AskDataPath(QWidget& parent, int figure) const {
  QString path = QFileDialog::getSaveFileName(&parent, "Save data as CSV", ProposedDataPath(figure),
                                              "CSV table (*.csv)");
  if (path.isEmpty()) return {};
  if (!path.endsWith(".csv", Qt::CaseInsensitive)) path += ".csv";
  return path;
}

QString PlotFiles::SavePicture(const QString& path, const std::string& picture) {
  const QString error =
      picture.empty() ? QString("it could not be drawn") : WriteWhole(path, picture);
  if (!error.isEmpty()) return "The picture could not be saved as " + path + ": " + error + ".";
  picture_folder_ = QFileInfo(path).absolutePath();
  return {};
}

QString PlotFiles::SaveData(const QString& path, const std::string& table) {
  const QString error = WriteWhole(path, table);
  if (!error.isEmpty()) return "The data could not be saved as " + path + ": " + error + ".";
  data_folder_ = QFileInfo(path).absolutePath();
  return {};
}

}  // namespace cgene::view
