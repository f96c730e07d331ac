// The window's behaviour without the toolkit: every click and lost focus of the window is a
// call here, and the view shows the resulting state and drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/display_list.h"
#include "run/message_sink.h"
#include "run/run_context.h"
#include "sheet/window_state.h"

namespace cgene {

class Workbench {
 public:
  explicit Workbench(MessageSink& messages);

  const WindowState& State() const { return state_; }
  const DisplayList& Plot() const { return plot_; }
  DisplayList& Plot() { return plot_; }
  SeedSource& Seeds() { return seeds_; }
  // Where nothing can be written to disk (the page), every run keeps its data-file lines here
  // instead of in the file that the output-file box names.
  void KeepDataInMemory(std::string& lines) { data_in_memory_ = &lines; }

  // A figure button: the common start, the figure's setup and title, a run, its captions.
  void SelectFigure(std::int16_t code);
  // "Repeat simulation": a run of the sheet as edited, without captions.
  void RunSimulation();
  // A value box losing the focus.
  void LeaveValueBox(int row);
  void Back() { state_.page_two_shown = false; }
  void Forward() { state_.page_two_shown = true; }

  // Typing into the boxes; only an unlocked value box takes text.
  void TypeValue(int row, std::string_view text);
  void TypeLimits(int row, std::string_view min, std::string_view max);
  void TypeOutputFileName(std::string_view text);

 private:
  WindowState state_;
  DisplayList plot_;
  MessageSink& messages_;
  SeedSource seeds_;
  std::string* data_in_memory_ = nullptr;
};

}  // namespace cgene
