#include "workbench/view/plot_menu_items.h"

namespace cgene {

PlotMenuOffer OfferedPlotMenuItems(const Workbench& workbench, bool sweepable_rows) {
  const bool shows_last_run =
      workbench.LastRunSheet() != nullptr && workbench.ShownSweep() == nullptr;
  const bool shows_runs = workbench.LastRunSheet() != nullptr || workbench.ShownSweep() != nullptr;
  PlotMenuOffer offer{};
  offer[kSavePicture] = offer[kCopyPicture] = offer[kSaveData] = shows_runs;
  offer[kCopyData] = offer[kKeepRun] = shows_last_run;
  offer[kForgetKeptRun] = workbench.Kept() != nullptr;
  offer[kSweepRow] = sweepable_rows;
  offer[kSweepView] = workbench.ShownSweep() != nullptr;
  offer[kAboutFigure] = true;
  return offer;
}

}  // namespace cgene
