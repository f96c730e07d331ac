// A sweep's summary as the plot area shows it in place of the sweep's family: its picture
// painted in twips from the painter's origin, and its legend in the plot area's words.
#pragma once

#include <QPainter>
#include <vector>

#include "run/shape.h"
#include "window/plot_legend.h"
#include "workbench/sweep/summary_picture.h"

namespace cgene::view {

void PaintSummary(QPainter& painter, const SummaryPicture& picture, double pixels_per_twip);

PlotLegend LegendOfSummary(const SummaryPicture& picture);

// The picture's lines and texts as shapes, which the legend keeps clear of where it can.
std::vector<cgene::Shape> ShapesOfSummary(const SummaryPicture& picture);

}  // namespace cgene::view
