// The picture of a figure for a paper or a lesson: the plot area with its axis labels and the
// figure's title, as PNG at print resolution or as SVG, carrying the run record.
#pragma once

#include <QImage>
#include <string>

#include "workbench/workbench.h"

class QWidget;

namespace cgene::view {

// Four times the screen's resolution at least: sharp on paper.
inline constexpr double kPrintScale = 4;

// The title, the plot area and the axis labels shown, as they stand in the window, drawn at
// `scale` times the window's pixels.
QImage PlotPictureImage(QWidget& main_window, double scale);

// The same as the bytes of a PNG or an SVG file, with the record of the workbench's last run.
std::string PlotPicturePng(QWidget& main_window, Workbench& workbench);
std::string PlotPictureSvg(QWidget& main_window, Workbench& workbench);

}  // namespace cgene::view
