// "Sweep view...": shows the sweep in the plot area as its family or as its summary, the
// summary by the statistic chosen and, for a crossing, the level typed; a level that is no
// number is said in the dialog, which keeps what was typed.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "workbench/sweep/summary_statistic.h"

namespace cgene::view {

class SweepViewDialog final : public QDialog {
  Q_OBJECT

 public:
  // A level may be typed with a point or with decimal_mark.
  SweepViewDialog(QWidget* main_window, char decimal_mark);

  // The summary's statistic accepted by Show; none for the family.
  const std::optional<SummaryStatistic>& Statistic() const { return statistic_; }

  void accept() override;

 private:
  void OfferLevel();

  char decimal_mark_;
  QRadioButton* family_ = nullptr;
  QRadioButton* summary_ = nullptr;
  QComboBox* statistic_choice_ = nullptr;
  QLineEdit* level_ = nullptr;
  QLabel* refusal_ = nullptr;
  std::optional<SummaryStatistic> statistic_;
};

}  // namespace cgene::view
