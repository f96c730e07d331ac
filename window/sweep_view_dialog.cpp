#include "window/sweep_view_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <variant>

#include "workbench/sweep/sweep_proposal.h"
#include "workbench/sweep/sweep_view.h"

namespace cgene::view {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SweepViewDialog::SweepViewDialog(QWidget* main_window, char decimal_mark)
    : QDialog(main_window), decimal_mark_(decimal_mark) {
  const SweepViewTexts& texts = kSweepViewTexts;
  setObjectName("SweepViewDialog");
  setWindowTitle(Text(texts.title));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  family_ = new QRadioButton(Text(texts.family));
  family_->setObjectName("SweepViewFamily");
  family_->setChecked(true);
  summary_ = new QRadioButton(Text(texts.summary));
  summary_->setObjectName("SweepViewSummary");

  auto* form = new QFormLayout;
  statistic_choice_ = new QComboBox;
  statistic_choice_->setObjectName("SweepViewStatistic");
  for (const StatisticChoice& choice : kStatisticChoices)
    statistic_choice_->addItem(Text(choice.text));
  statistic_choice_->setAccessibleName(Text(PlainLabel(texts.statistic)));
  form->addRow(Text(texts.statistic) + ":", statistic_choice_);
  level_ = new QLineEdit("0.5");
  level_->setObjectName("SweepViewLevel");
  level_->setAccessibleName(Text(PlainLabel(texts.level)));
  form->addRow(Text(texts.level) + ":", level_);

  refusal_ = new QLabel;
  refusal_->setObjectName("SweepViewRefusal");
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet("color: #b00000");
  refusal_->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(Text(texts.show));
  buttons->button(QDialogButtonBox::Cancel)->setText(Text(texts.cancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(family_);
  layout->addWidget(summary_);
  layout->addLayout(form);
  layout->addWidget(refusal_);
  layout->addWidget(buttons);
  connect(summary_, &QRadioButton::toggled, this, [this] { OfferLevel(); });
  connect(statistic_choice_, &QComboBox::currentIndexChanged, this, [this] { OfferLevel(); });
  OfferLevel();
}

// The statistic is chosen for a summary only, and a level for a crossing only.
void SweepViewDialog::OfferLevel() {
  const bool summary = summary_->isChecked();
  statistic_choice_->setEnabled(summary);
  const auto choice = static_cast<std::size_t>(std::max(statistic_choice_->currentIndex(), 0));
  level_->setEnabled(summary && kStatisticChoices.at(choice).takes_level);
}

void SweepViewDialog::accept() {
  if (family_->isChecked()) {
    statistic_.reset();
    QDialog::accept();
    return;
  }
  auto statistic = StatisticOfChoice(static_cast<std::size_t>(statistic_choice_->currentIndex()),
                                     level_->text().toStdString(), decimal_mark_);
  if (const auto* why = std::get_if<std::string>(&statistic)) {
    refusal_->setText(QString::fromStdString(*why));
    refusal_->setAccessibleName(refusal_->text());
    refusal_->show();
    return;
  }
  statistic_ = std::get<SummaryStatistic>(statistic);
  refusal_->hide();
  QDialog::accept();
}

}  // namespace cgene::view
