#include "window/sweep_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>
#include <variant>

#include "run/run_context.h"
#include "sheet/number_text.h"
#include "sheet/strict_number.h"
#include "window/sweep_request.h"

namespace cgene::view {
namespace {

QLineEdit* AddBox(QFormLayout* form, const QString& caption, const QString& name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setAccessibleName(QString(caption).remove('&').remove(':'));
  form->addRow(caption, box);
  return box;
}

QString Shown(double value) {
  return QString::fromStdString(FormatGeneral(value));
}

std::optional<long long> TypedCount(const QString& text) {
  return StrictWhole<long long>(text.trimmed().toStdString());
}

}  // namespace

SweepDialog::SweepDialog(QWidget* main_window, char decimal_mark)
    : QDialog(main_window), decimal_mark_(decimal_mark) {
  setObjectName("SweepDialog");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* form = new QFormLayout;
  row_ = new QComboBox;
  row_->setObjectName("SweepRow");
  row_->setAccessibleName("Row");
  form->addRow("&Row:", row_);
  from_ = AddBox(form, "&From:", "SweepFrom");
  to_ = AddBox(form, "&To:", "SweepTo");
  count_ = AddBox(form, "R&uns:", "SweepCount");
  spacing_ = new QComboBox;
  spacing_->setObjectName("SweepSpacing");
  spacing_->setAccessibleName("Spacing");
  spacing_->addItems({"Even steps", "Logarithmic steps"});
  form->addRow("&Spacing:", spacing_);

  auto* note = new QLabel(
      "Each run starts from the sheet as it stands. A value outside the row's limits runs at "
      "the nearest limit.");
  note->setWordWrap(true);
  refusal_ = new QLabel;
  refusal_->setObjectName("SweepRefusal");
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet("color: #b00000");
  refusal_->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText("Run the sweep");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(refusal_);
  layout->addWidget(buttons);
  connect(row_, &QComboBox::currentIndexChanged, this, [this] { ProposeRange(); });
}

void SweepDialog::Offer(const WindowState& sheet, const QString& figure_caption) {
  const int figure = ParseFigureCode(sheet.title_tag);
  const int last_row = row_->currentData().toInt();
  sheet_ = sheet;
  setWindowTitle("Sweep a row of " + figure_caption);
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
  if (kept < 0) ProposeRange();
  offered_figure_ = figure;
}

void SweepDialog::ProposeRange() {
  refusal_->hide();
  if (row_->currentIndex() < 0) return;
  const SweepRange range = ProposedRange(sheet_, row_->currentData().toInt());
  from_->setText(Shown(range.from));
  to_->setText(Shown(range.to));
  count_->setText(QString::number(range.count));
  spacing_->setCurrentIndex(range.spacing == Spacing::kLogarithmic ? 1 : 0);
}

std::variant<SweepRange, QString> SweepDialog::TypedRange() const {
  if (row_->currentIndex() < 0) return QString("This figure has no row that a sweep can vary.");
  SweepRange range;
  range.row = row_->currentData().toInt();
  // The bounds run as typed, to their last digit.
  for (const auto& [box, bound, text, caption] :
       {std::tuple{from_, &range.from, &range.from_text, "From"},
        std::tuple{to_, &range.to, &range.to_text, "To"}}) {
    auto number = TypedNumberText(box->text().toStdString(), decimal_mark_);
    if (!number) return QString("%1: \"%2\" is not a number.").arg(caption, box->text());
    *bound = number->value;
    *text = std::move(number->text);
  }
  const auto count = TypedCount(count_->text());
  if (!count) return QString("Runs: \"%1\" is not a whole number.").arg(count_->text());
  range.count = *count;
  range.spacing = spacing_->currentIndex() == 1 ? Spacing::kLogarithmic : Spacing::kLinear;
  return range;
}

void SweepDialog::Refuse(const QString& why) {
  refusal_->setText(why);
  refusal_->setAccessibleName(why);
  refusal_->show();
}

void SweepDialog::accept() {
  const auto range = TypedRange();
  if (const auto* why = std::get_if<QString>(&range)) {
    Refuse(*why);
    return;
  }
  auto plan = SweepPlanOf(sheet_, std::get<SweepRange>(range));
  if (const auto* why = std::get_if<std::string>(&plan)) {
    QString line = QString::fromStdString(*why);
    line[0] = line[0].toUpper();
    Refuse(line + ".");
    return;
  }
  plan_ = std::move(std::get<SweepPlan>(plan));
  refusal_->hide();
  QDialog::accept();
}

}  // namespace cgene::view
