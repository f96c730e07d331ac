// Pictures rendered offscreen for a program without a window of its own (cgene-batch), each
// carrying the record of the workbench's last run.
#pragma once

#include <string>

#include "workbench/workbench.h"

namespace cgene::view {

enum class PictureFormat { kPng, kSvg };

// The whole window over this workbench, as the bytes of a file; empty when it cannot be made.
// The SVG draws the plot area shape by shape.
std::string WindowPicture(Workbench& workbench, PictureFormat format);

// The figure alone, as "Save picture..." makes it: its title over the plot area and its axis
// labels, the PNG at print resolution.
std::string FigurePicture(Workbench& workbench, PictureFormat format);

// Ends what the pictures needed of the toolkit, before the program ends.
void EndPictures();

}  // namespace cgene::view
