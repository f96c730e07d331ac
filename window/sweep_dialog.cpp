#include "window/sweep_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <variant>

#include "run/run_context.h"

namespace cgene::view {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A field's label with its Alt key, as a form shows it ("R&uns:").
void AddField(QFormLayout* form, std::string_view label, QWidget* field, const QString& name) {
  field->setObjectName(name);
  field->setAccessibleName(Text(PlainLabel(label)));
  form->addRow(Text(label) + ":", field);
}

}  // namespace

SweepDialog::SweepDialog(QWidget* main_window, char decimal_mark)
    : QDialog(main_window), decimal_mark_(decimal_mark) {
  const SweepDialogTexts& texts = kSweepDialogTexts;
  setObjectName("SweepDialog");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* form = new QFormLayout;
  row_ = new QComboBox;
  AddField(form, texts.row, row_, "SweepRow");
  from_ = new QLineEdit;
  AddField(form, texts.from, from_, "SweepFrom");
  to_ = new QLineEdit;
  AddField(form, texts.to, to_, "SweepTo");
  count_ = new QLineEdit;
  AddField(form, texts.count, count_, "SweepCount");
  spacing_ = new QComboBox;
  spacing_->addItems({Text(texts.even), Text(texts.logarithmic)});
  AddField(form, texts.spacing, spacing_, "SweepSpacing");
  replicates_ = new QLineEdit;
  AddField(form, texts.replicates, replicates_, "SweepReplicates");
  first_seed_ = new QLineEdit;
  AddField(form, texts.first_seed, first_seed_, "SweepFirstSeed");

  auto* note = new QLabel(Text(texts.note));
  note->setWordWrap(true);
  refusal_ = new QLabel;
  refusal_->setObjectName("SweepRefusal");
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet("color: #b00000");
  refusal_->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(Text(texts.run));
  buttons->button(QDialogButtonBox::Cancel)->setText(Text(texts.cancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(refusal_);
  layout->addWidget(buttons);
  connect(row_, &QComboBox::currentIndexChanged, this, [this] { ProposeSweep(); });
}

void SweepDialog::Offer(const WindowState& sheet, const QString& figure_caption) {
  const int figure = ParseFigureCode(sheet.title_tag);
  const int last_row = row_->currentData().toInt();
  sheet_ = sheet;
  setWindowTitle(Text(SweepDialogTitle(figure_caption.toStdString())));
  // Wide enough for its title in a bold font beside a title bar's buttons.
  QFont bold = font();
  bold.setBold(true);
  setMinimumWidth(QFontMetrics(bold).horizontalAdvance(windowTitle()) + 8 * fontMetrics().height());
  refusal_->hide();
  const QSignalBlocker quiet(row_);
  row_->clear();
  for (const int row : SweepableRows(sheet)) {
    row_->addItem(QString::fromStdString(sheet.Row(row).name), row);
  }
  const int kept = figure == offered_figure_ ? row_->findData(last_row) : -1;
  row_->setCurrentIndex(kept >= 0 ? kept : 0);
  if (kept < 0) ProposeSweep();
  offered_figure_ = figure;
}

void SweepDialog::ProposeSweep() {
  refusal_->hide();
  if (row_->currentIndex() < 0) return;
  const SweepFields proposed = ProposedSweep(sheet_, row_->currentData().toInt());
  from_->setText(QString::fromStdString(proposed.from));
  to_->setText(QString::fromStdString(proposed.to));
  count_->setText(QString::fromStdString(proposed.count));
  spacing_->setCurrentIndex(proposed.spacing == Spacing::kLogarithmic ? 1 : 0);
  // The replicates asked for stay from row to row; they are proposed once.
  if (first_seed_->text().isEmpty()) {
    replicates_->setText(QString::fromStdString(proposed.replicates));
    first_seed_->setText(QString::fromStdString(proposed.first_seed));
  }
}

SweepFields SweepDialog::TypedFields() const {
  return {row_->currentData().toInt(),
          from_->text().toStdString(),
          to_->text().toStdString(),
          count_->text().toStdString(),
          spacing_->currentIndex() == 1 ? Spacing::kLogarithmic : Spacing::kLinear,
          replicates_->text().toStdString(),
          first_seed_->text().toStdString()};
}

void SweepDialog::Refuse(const QString& why) {
  refusal_->setText(why);
  refusal_->setAccessibleName(why);
  refusal_->show();
}

void SweepDialog::accept() {
  auto plan = SweepPlanOfFields(sheet_, TypedFields(), decimal_mark_);
  if (const auto* why = std::get_if<std::string>(&plan)) {
    Refuse(QString::fromStdString(*why));
    return;
  }
  plan_ = std::move(std::get<SweepPlan>(plan));
  refusal_->hide();
  QDialog::accept();
}

}  // namespace cgene::view
