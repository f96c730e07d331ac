// A sweep run from the window: its runs on threads of their own while the window's thread
// shows how many are done of all, with Cancel, and goes on handling the window's events.
#pragma once

#include <QString>
#include <string>
#include <variant>

#include "window/progress_dialog.h"
#include "workbench/sweep/sweep.h"

namespace cgene::view {

// Runs the plan as RunSweep does, with `settings` but for its progress, between the progress
// dialog's Start and Finish, the bar titled `title`. Cancel, or closing the window, stops the
// runs not yet finished; those finished are kept.
std::variant<SweepResult, std::string> RunSweepAside(const SweepPlan& plan, SweepSettings settings,
                                                     ProgressDialog& progress,
                                                     const QString& title);

}  // namespace cgene::view
