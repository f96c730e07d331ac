#include "workbench/workbench.h"

#include <ctime>
#include <string>

#include "run/curve_captions.h"
#include "run/run_driver.h"
#include "workbench/figure_table.h"
#include "workbench/kept_run_groups.h"
#include "workbench/normalisation.h"

namespace cgene {

std::uint32_t ClockSeed() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

Workbench::Workbench(MessageSink& messages, Drawing drawing, char decimal_mark)
    : canvas_(drawing == Drawing::kKept ? static_cast<Canvas&>(plot_) : left_out_),
      messages_(messages),
      decimal_mark_(decimal_mark) {
  seeds_.clock = &ClockSeed;
}

void Workbench::SelectFigure(std::int16_t code) {
  canvas_.Clear();
  ApplyFigureSetup(state_, code);
  Run(false);
  DrawCurveLabels(state_, canvas_);
  plot_.NameCurves(CurveCaptions(plot_.Curves(), state_));
  if (log_points_) points_.curve_captions = CurveCaptions(points_.log.Curves(), state_);
}

void Workbench::RunSimulation() {
  Run(true);
}

void Workbench::Run(bool repeated) {
  const int code = ParseFigureCode(state_.title_tag);
  const ModelRoutine model =
      code < 0 ? nullptr : FigureTable()[static_cast<std::size_t>(code)].entry.model;
  if (code >= 0) last_run_ = LastRun{code, state_.rows, repeated};
  seeds_.last_used.reset();  // a seed is recorded only for the run that took it
  sweep_.reset();
  last_data_file_ =
      RunModel(state_,
               RunServices{canvas_, messages_, seeds_, data_in_memory_, progress_, decimal_mark_,
                           log_points_ ? &points_.log : nullptr, data_descriptor_},
               model);
  // A repeat prints no captions: its curves are named by none.
  points_.curve_captions.assign(points_.log.Curves().Curves().size(), std::string());
}

void Workbench::HandOnLoggedPoints(const std::function<void(const RunPoints&)>& take) {
  // A figure button's run names its curves by the figure's captions, a repeat by none.
  if (last_run_ && !last_run_->repeated) {
    points_.curve_captions = CurveCaptions(points_.log.Curves(), state_);
  } else {
    points_.curve_captions.assign(points_.log.Curves().Curves().size(), std::string());
  }
  take(points_);
  points_.log.ForgetPoints();
}

void Workbench::KeepRun() {
  if (!last_run_) return;
  kept_ = KeptRun{plot_, *last_run_, seeds_.last_used, points_};
}

const Workbench::KeptRun* Workbench::KeptBeneath() const {
  return kept_ && KeptRunLiesBeneath(kept_->sheet.figure, ParseFigureCode(state_.title_tag))
             ? &*kept_
             : nullptr;
}

void Workbench::LeaveValueBox(int row) {
  NormaliseValueBox(state_, row, decimal_mark_);
}

void Workbench::RestoreRows(const std::array<ParameterRow, kRowCount>& rows) {
  state_.rows = rows;
}

void Workbench::TypeValue(int row, std::string_view text) {
  ParameterRow& r = state_.Row(row);
  if (!r.locked) r.value = std::string(text);
}

void Workbench::TypeLimits(int row, std::string_view min, std::string_view max) {
  ParameterRow& r = state_.Row(row);
  r.min = std::string(min);
  r.max = std::string(max);
}

void Workbench::TypeOutputFileName(std::string_view text) {
  state_.output_file_name = std::string(text);
}

}  // namespace cgene
