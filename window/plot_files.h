// Where the window saves the plot's pictures and tables: the path each save dialog proposes,
// in the folder where the last file of its kind went, and the file written whole or not at
// all.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace cgene::view {

class PlotFiles {
 public:
  // The figure's name ("Fig-I-2-1.png"; "figure.png" for -1, before a run), in the folder of
  // the last picture saved (at first the working folder).
  QString ProposedPicturePath(int figure) const;
  // As the picture's, ending in ".csv", in the folder of the last table saved.
  QString ProposedDataPath(int figure) const;

  // The path chosen in the save dialog of a picture of the figure, ending in ".png" or ".svg"
  // as the chosen type says when it names neither; empty when the dialog was cancelled.
  QString AskPicturePath(QWidget& parent, int figure) const;
  // The path chosen in the save dialog of a table, ending in ".csv"; empty when cancelled.
  QString AskDataPath(QWidget& parent, int figure) const;

  // Writes the picture's bytes, none when it could not be drawn. Returns the line that says
  // why it was not saved, empty when it was.
  QString SavePicture(const QString& path, const std::string& picture);
  // Writes the tidy table. Returns the line that says why it was not saved, empty when it was.
  QString SaveData(const QString& path, const std::string& table);

 private:
  QString picture_folder_;  // where the last picture was saved; empty: the working folder
  QString data_folder_;     // where the last table was saved; empty: the working folder
};

}  // namespace cgene::view
