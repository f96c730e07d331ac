// "Sweep a row...": asks which row of the figure shown to vary, from what to what, in how many
// runs, evenly or logarithmically spaced, and how many replicates of each value from which
// first seed, in the core's words and with its proposal, and
// accepts only a sweep that the core's plan can run; a refusal is said in the dialog, which
// keeps what was typed.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "sheet/window_state.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/sweep/sweep_proposal.h"

namespace cgene::view {

class SweepDialog final : public QDialog {
  Q_OBJECT

 public:
  // Numbers may be typed with a point or with decimal_mark.
  SweepDialog(QWidget* main_window, char decimal_mark);

  // Offers the sweepable rows of the sheet, by name. The range typed last stays for the same
  // row of the same figure; another row proposes its own.
  void Offer(const WindowState& sheet, const QString& figure_caption);
  // The plan accepted by OK, over the sheet offered.
  const SweepPlan& Plan() const { return plan_; }

  void accept() override;

 private:
  void ProposeSweep();
  SweepFields TypedFields() const;
  void Refuse(const QString& why);

  char decimal_mark_;
  WindowState sheet_;
  int offered_figure_ = -1;
  QComboBox* row_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QLineEdit* count_ = nullptr;
  QComboBox* spacing_ = nullptr;
  QLineEdit* replicates_ = nullptr;
  QLineEdit* first_seed_ = nullptr;
  QLabel* refusal_ = nullptr;
  SweepPlan plan_;
};

}  // namespace cgene::view
