#include "window/main_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <optional>
#include <string>

#include "sheet/control_ids.h"
#include "window/accessible_roles.h"
#include "window/box_text.h"
#include "window/control_id.h"
#include "window/focus_frame_style.h"
#include "window/plot_picture.h"
#include "window/sweep_aside.h"
#include "window/sweep_messages.h"
#include "workbench/describe/figure_descriptions.h"
#include "workbench/describe/page_tips.h"
#include "workbench/describe/row_tips.h"
#include "workbench/figure_table.h"
#include "workbench/record/run_data.h"
#include "workbench/sweep/sweep_proposal.h"
#include "workbench/sweep/sweep_summary.h"
#include "workbench/sweep/sweep_tidying.h"
#include "workbench/table/tidy_table.h"
#include "workbench/view/focus_chain.h"
#include "workbench/view/run_legend.h"

namespace cgene::view {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A vertical label's caption keeps a carriage return between its characters.
QString ShownCaption(const std::string& caption) {
  QString text = QString::fromStdString(caption);
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

// How a row is called where its name label is empty: a row the figure does not use.
QString RowTitle(int row, const std::string& name) {
  return name.empty() ? QString("Row %1").arg(row) : QString::fromStdString(name);
}

// An axis label is read as its text on one line.
QString AxisLabelName(int n, const std::string& caption) {
  QString text = QString::fromStdString(caption).remove(QChar('\r')).trimmed();
  return text.isEmpty() ? QString("Axis label %1").arg(n) : text;
}

constexpr int kXAxisEndLabel = 6;

double PixelsPerTwip() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
  return dpi / 1440.0;
}

// A control's place in pixels.
QRect PlaceAt(const layout::Rect& rect, double pixels_per_twip) {
  const auto px = [pixels_per_twip](int twips) {
    return static_cast<int>(std::lround(twips * pixels_per_twip));
  };
  return {px(rect.left), px(rect.top), px(rect.width), px(rect.height)};
}

}  // namespace

MainWindow::MainWindow(Workbench& workbench, QWidget* parent)
    : MainWindow(workbench, parent, Made::kShowingState) {}

std::unique_ptr<MainWindow> MainWindow::ForPicture(Workbench& workbench) {
  return std::unique_ptr<MainWindow>(new MainWindow(workbench, nullptr, Made::kForPicture));
}

void MainWindow::SizeDrawingForPlotArea(DisplayList& plot) {
  const double pixels_per_twip = PixelsPerTwip();
  const int frame = 2 * PlotArea::kFrameWidth;
  PlotArea::SizeDrawing(plot,
                        PlaceAt(layout::kPlotArea, pixels_per_twip).size() - QSize(frame, frame),
                        pixels_per_twip);
}

MainWindow::MainWindow(Workbench& workbench, QWidget* parent, Made made)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      workbench_(workbench),
      made_(made),
      pixels_per_twip_(PixelsPerTwip()),
      progress_(
          this, [this] { return RunTitle(); }, [this] { ShowRunStart(); },
          [this] { plot_area_->Refresh(); }) {
  SetUpWindow();
  AddEndButton();
  AddTitleAndHeadings();
  AddParameterRows();
  AddOutputFileName();
  AddPlotArea();
  AddAxisLabels();
  AddFigureButtons();
  AddSheetButtons();
  if (made_ == Made::kForPicture) return;
  AddPlotMenu();
  AddMenuKeys();
  FollowWorkbench();
}

void MainWindow::SetUpWindow() {
  UseFocusFrameStyle();
  GiveWidgetsTheirRoles();
  setObjectName(ControlId(kMainWindowId));
  setWindowTitle(Text(kWindowCaption));
  // The twip layout was made for a narrow 8-point interface font: captions fit their controls.
  QFont interface_font("Arial");
  interface_font.setStyleHint(QFont::SansSerif);
  interface_font.setPointSizeF(8.0);
  setFont(interface_font);
  setFixedSize(Place({0, 0, layout::kClientWidth, layout::kClientHeight}).size());
}

// "End", the first of the focus chain, has the focus at start.
void MainWindow::AddEndButton() {
  auto* end = new QPushButton(Text(layout::kEndText.caption), this);
  end->setObjectName(ControlId(kEndId));
  end->setGeometry(Place(layout::kEndProgram));
  end->setAccessibleName(Text(layout::kEndText.name));
  connect(end, &QPushButton::clicked, this, &QWidget::close);
  end->setFocus();
}

void MainWindow::AddTitleAndHeadings() {
  title_label_ = AddLabel(this, layout::kTitleLabel, layout::kTitleColour, true);
  title_label_->setObjectName(ControlId(kTitleLabelId));
  title_label_->setAlignment(Qt::AlignCenter);
  title_label_->setWordWrap(true);
  for (int i = 0; i < 4; ++i) {
    QLabel* heading = AddLabel(this, layout::kHeadings[i], 0, false);
    heading->setObjectName(ControlId(HeadingId(i)));
    heading->setText(layout::kHeadingTexts[i]);
    heading->setAccessibleName(layout::kHeadingTexts[i]);
  }
}

// The rows of page 1 on the window itself; those of page 2 on the frame that covers them while
// page 2 shows, hidden at first.
void MainWindow::AddParameterRows() {
  for (int row = 1; row <= kRowCount; ++row) {
    if (!layout::OnPageTwo(row)) AddParameterRow(row);
  }
  page_two_frame_ = new QFrame(this);
  page_two_frame_->setObjectName(ControlId(kPageTwoFrameId));
  page_two_frame_->setGeometry(Place(layout::kPageTwoFrame));
  page_two_frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  page_two_frame_->setAutoFillBackground(true);
  page_two_frame_->setAccessibleName(Text(layout::kForwardText.name));
  for (int row = 1; row <= kRowCount; ++row) {
    if (layout::OnPageTwo(row)) AddParameterRow(row);
  }
  page_two_frame_->hide();
}

// The data file's caption and the box of its path, whose every edit the workbench takes.
void MainWindow::AddOutputFileName() {
  QLabel* output_file_caption = AddLabel(this, layout::kOutputFileCaption, 0, false);
  output_file_caption->setObjectName(ControlId(kOutputFileCaptionId));
  // Shown as rich text, where runs of blanks fold into one, so the caption wraps into two lines.
  output_file_caption->setTextFormat(Qt::RichText);
  output_file_caption->setText(Text(layout::kOutputFileCaptionText.caption).toHtmlEscaped());
  output_file_caption->setWordWrap(true);
  output_file_caption->setAccessibleName(Text(layout::kOutputFileCaptionText.name));
  output_file_name_ = new QLineEdit(this);
  output_file_name_->setObjectName(ControlId(kOutputFileNameId));
  output_file_name_->setGeometry(Place(layout::kOutputFileName));
  output_file_name_->setAlignment(Qt::AlignCenter);
  output_file_name_->setAccessibleName("Output file name");
  KeepTextReadable(output_file_name_);
  grounds_.Paint(output_file_name_, layout::kOutputFileColour, QPalette::Base);
  connect(output_file_name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { workbench_.TypeOutputFileName(text.toStdString()); });
}

// The plot area over the workbench's drawing; a right click on it opens the plot's menu.
void MainWindow::AddPlotArea() {
  plot_area_ = new PlotArea(workbench_.Plot(), pixels_per_twip_, this, workbench_.DecimalMark());
  plot_area_->setGeometry(Place(layout::kPlotArea));
  grounds_.Paint(plot_area_, layout::kPlotColour, QPalette::Window);
  plot_area_->setAccessibleName("Plot area");
  plot_area_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(plot_area_, &QWidget::customContextMenuRequested, this, &MainWindow::ShowPlotMenu);
}

QRect MainWindow::Place(const layout::Rect& rect) const {
  return PlaceAt(rect, pixels_per_twip_);
}

QLabel* MainWindow::AddLabel(QWidget* parent, const layout::Rect& rect, std::uint32_t colour,
                             bool border) {
  auto* label = new QLabel(parent);
  label->setGeometry(Place(rect));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMargin(0);
  label->setIndent(0);
  if (colour != 0) grounds_.Paint(label, colour, QPalette::Window);
  if (border) label->setFrameStyle(QFrame::Box | QFrame::Plain);
  return label;
}

// A row's name label, value box and limit boxes, on the page the row stands on.
void MainWindow::AddParameterRow(int row) {
  QWidget* parent = layout::OnPageTwo(row) ? static_cast<QWidget*>(page_two_frame_) : this;
  const layout::RowRects place = layout::RowPlace(row);
  const std::size_t i = static_cast<std::size_t>(row - 1);
  name_labels_[i] = AddLabel(parent, place.name, layout::kNameColour, true);
  name_labels_[i]->setObjectName(ControlId(NameLabelId(row)));
  name_labels_[i]->setAlignment(Qt::AlignCenter);
  value_boxes_[i] = AddValueBox(parent, row, place.value);
  minimum_boxes_[i] = AddLimitBox(parent, row, place.min, MinimumBoxId(row));
  maximum_boxes_[i] = AddLimitBox(parent, row, place.max, MaximumBoxId(row));
}

// Every edit of the box goes to the workbench as typed; leaving it, or Enter, tidies it.
ValueBox* MainWindow::AddValueBox(QWidget* parent, int row, const layout::Rect& rect) {
  auto* box = new ValueBox(parent);
  box->setObjectName(ControlId(ValueBoxId(row)));
  box->setGeometry(Place(rect));
  box->setAlignment(Qt::AlignCenter);
  KeepTextReadable(box);
  grounds_.Paint(box,
                 layout::OnPageTwo(row) ? layout::kValueColourPageTwo : layout::kValueColourPageOne,
                 QPalette::Base);
  connect(box, &QLineEdit::textEdited, this,
          [this, row](const QString& text) { workbench_.TypeValue(row, text.toStdString()); });
  const auto normalise = [this, row] {
    workbench_.LeaveValueBox(row);
    Refresh();
  };
  connect(box, &ValueBox::focusLeft, this, normalise);
  // Enter tidies the box as leaving it does, and the typing goes on in the same box.
  connect(box, &QLineEdit::returnPressed, this, normalise);
  connect(box, &ValueBox::pageAsked, this, &MainWindow::TurnPageFromBox);
  connect(box, &ValueBox::otherPageAsked, this,
          [this] { TurnPageFromBox(!workbench_.State().page_two_shown); });
  return box;
}

// A minimum or maximum box: its edits go to the workbench with the other limit of the row.
QLineEdit* MainWindow::AddLimitBox(QWidget* parent, int row, const layout::Rect& rect,
                                   const std::string& id) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(ControlId(id));
  box->setGeometry(Place(rect));
  box->setAlignment(Qt::AlignCenter);
  KeepTextReadable(box);
  box->setReadOnly(!layout::LimitsEditable(row));
  grounds_.Paint(box, layout::kLimitColour, QPalette::Base);
  connect(box, &QLineEdit::textEdited, this, [this, row] {
    const std::size_t r = static_cast<std::size_t>(row - 1);
    workbench_.TypeLimits(row, minimum_boxes_[r]->text().toStdString(),
                          maximum_boxes_[r]->text().toStdString());
  });
  return box;
}

void MainWindow::AddAxisLabels() {
  QFont courier("Courier New");
  courier.setStyleHint(QFont::Monospace);
  courier.setPointSizeF(8.25);
  for (int n = 1; n <= kAxisLabelCount; ++n) {
    const layout::AxisLabelPlace& place = layout::kAxisLabels[n - 1];
    QLabel* label = AddLabel(this, place.rect, layout::kAxisLabelColour, false);
    label->setObjectName(ControlId(AxisLabelId(n)));
    label->setAlignment((place.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    if (place.monospace) label->setFont(courier);
    axis_labels_[static_cast<std::size_t>(n - 1)] = label;
  }
}

QPushButton* MainWindow::AddButton(const QString& caption, const QString& name,
                                   const layout::Rect& rect, std::function<void()> action) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(Place(rect));
  button->setAccessibleName(caption);
  // Every click changes the workbench; the window then shows its new state. A click that
  // runs a long figure shows its progress meanwhile.
  connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
    if (RunShowingProgress(action)) Refresh();
  });
  return button;
}

void MainWindow::AddFigureButtons() {
  for (const FigureButton& button : FigureTable()) {
    const auto code = static_cast<std::int16_t>(button.code);
    QPushButton* shown = AddButton(
        Text(button.caption), ControlId(FigureButtonId(button.code)),
        {button.left, button.top, layout::kFigureButtonWidth, layout::kFigureButtonHeight},
        [this, code] { workbench_.SelectFigure(code); });
    // A screen reader says the figure's whole title, which the caption only abbreviates.
    shown->setAccessibleName(QString::fromStdString(FigureHeading(button.code)));
  }
}

// "<", ">" and "Repeat simulation".
void MainWindow::AddSheetButtons() {
  back_ = AddButton(Text(layout::kBackText.caption), ControlId(kBackId), layout::kBack,
                    [this] { workbench_.Back(); });
  back_->setAccessibleName(Text(layout::kBackText.name));
  back_->setToolTip(Text(kBackButtonTip));
  forward_ = AddButton(Text(layout::kForwardText.caption), ControlId(kForwardId), layout::kForward,
                       [this] { workbench_.Forward(); });
  forward_->setAccessibleName(Text(layout::kForwardText.name));
  QPushButton* execute = AddButton(Text(layout::kExecuteText.caption), ControlId(kExecuteId),
                                   layout::kExecute, [this] { workbench_.RunSimulation(); });
  execute->setAccessibleName(Text(layout::kExecuteText.name));
}

void MainWindow::AddPlotMenu() {
  PlotMenu::Acts acts;
  acts.save_picture = [this] { SavePictureAs(); };
  acts.copy_picture = [this] { CopyPicture(); };
  acts.save_data = [this] { SaveDataAs(); };
  acts.copy_data = [this] {
    const QString why = CopyData();
    if (!why.isEmpty()) QMessageBox::information(this, windowTitle(), why);
  };
  acts.keep_run = [this] { KeepRun(); };
  acts.forget_kept_run = [this] { ForgetKeptRun(); };
  acts.sweep_row = [this] { SweepARow(); };
  acts.sweep_view = [this] { ChooseSweepView(); };
  acts.about_figure = [this] { AboutThisFigure(); };
  plot_menu_ = std::make_unique<PlotMenu>(*this, std::move(acts));
}

// The menu key and Shift+F10 ask the control with the focus for its menu: a text box shows its
// own, any other control leaves it to the window, which shows the plot's.
void MainWindow::AddMenuKeys() {
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
      QWidget* focus = focusWidget() != nullptr ? focusWidget() : this;
      QContextMenuEvent event(QContextMenuEvent::Keyboard, focus->rect().center(),
                              focus->mapToGlobal(focus->rect().center()));
      QCoreApplication::sendEvent(focus, &event);
    });
  }
}

// The window shows the workbench's state from now on, and stands in for its message boxes and
// its runs' progress; every run keeps its points, for its tidy table.
void MainWindow::FollowWorkbench() {
  workbench_.LogPoints();
  Refresh();
  // A message box of a run stands over the run's own state, not over the previous figure.
  workbench_.BeforeEachMessage([this] {
    progress_.HideBar();
    Refresh();
  });
  workbench_.SetProgress(&progress_);
}

MainWindow::~MainWindow() {
  if (made_ == Made::kForPicture) return;
  workbench_.BeforeEachMessage({});
  workbench_.SetProgress(nullptr);
}

// A close during a run cancels the run at its next report; the window closes once the run has
// ended.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (progress_.Running()) {
    progress_.Cancel();
    close_after_run_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool MainWindow::RunShowingProgress(const std::function<void()>& run) {
  progress_.Start();
  run();
  progress_.Finish();
  if (!close_after_run_) return true;
  close();
  return false;
}

// Painted at once, what changed only: the run handles no events until its first report.
void MainWindow::ShowRunStart() {
  Refresh();
  QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

QString MainWindow::RunTitle() const {
  const Workbench::LastRun* run = workbench_.LastRunSheet();
  if (run == nullptr) return "Running the figure";
  return "Running " + Text(FigureTable()[static_cast<std::size_t>(run->figure)].caption);
}

void MainWindow::FollowFocusChain() {
  FocusChain chain = FocusChainOf(workbench_.State());
  if (chain == focus_chain_) return;
  const auto control = [this](const std::string& id) {
    return findChild<QWidget*>(QString::fromStdString(id));
  };
  QWidget* previous = nullptr;
  for (const std::string& id : chain.tab) {
    QWidget* next = control(id);
    next->setFocusPolicy(Qt::StrongFocus);
    // The controls out of the chain are left behind its last, where Tab from one of them
    // goes on to "End".
    if (previous != nullptr) setTabOrder(previous, next);
    previous = next;
  }
  for (const std::string& id : chain.click) control(id)->setFocusPolicy(Qt::ClickFocus);
  for (const std::string& id : chain.none) control(id)->setFocusPolicy(Qt::NoFocus);
  focus_chain_ = std::move(chain);
}

void MainWindow::ShowPage(const WindowState& state) {
  page_two_frame_->setVisible(state.page_two_shown);
  if (state.page_two_shown) page_two_frame_->raise();
  const QString forward_tip = QString::fromStdString(ForwardButtonTip(state));
  forward_->setToolTip(forward_tip);
  forward_->setAccessibleDescription(forward_tip);
  FollowFocusChain();
}

void MainWindow::TurnPageFromBox(bool page_two) {
  if (page_two == workbench_.State().page_two_shown) return;
  // The box is left, and tidied, before its page goes: a hidden box would hand its focus on.
  if (QWidget* box = focusWidget()) box->clearFocus();
  if (page_two) {
    workbench_.Forward();
  } else {
    workbench_.Back();
  }
  Refresh();
  // As Tab reaches it, with its text selected.
  value_boxes_[static_cast<std::size_t>(layout::FirstRowOfPage(page_two) - 1)]->setFocus(
      Qt::TabFocusReason);
}

void MainWindow::OfferPlotMenu() {
  if (plot_menu_ != nullptr) plot_menu_->Offer(workbench_);
}

int MainWindow::ShownFigure() const {
  if (const SweepResult* sweep = workbench_.ShownSweep()) return sweep->plan.figure;
  const Workbench::LastRun* last = workbench_.LastRunSheet();
  return last != nullptr ? last->figure : -1;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Keyboard) {
    QWidget::contextMenuEvent(event);
    return;
  }
  ShowPlotMenu(plot_area_->contentsRect().center());
}

QString MainWindow::ProposedPicturePath() const {
  return files_.ProposedPicturePath(ShownFigure());
}

QString MainWindow::ProposedDataPath() const {
  return files_.ProposedDataPath(ShownFigure());
}

void MainWindow::SavePictureAs() {
  if (ShownFigure() < 0) return;
  const QString path = files_.AskPicturePath(*this, ShownFigure());
  if (path.isEmpty()) return;
  const QString error = SavePicture(path);
  if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
}

void MainWindow::ShowPlotMenu(const QPoint& at) {
  plot_area_->HideReadout();
  OfferPlotMenu();
  plot_menu_->Show(*this, plot_area_->mapToGlobal(at));
}

void MainWindow::AboutThisFigure() {
  if (about_ == nullptr) about_ = new FigureAbout(this);
  about_->ShowFigure(ParseFigureCode(workbench_.State().title_tag));
  about_->Open();
}

void MainWindow::KeepRun() {
  if (workbench_.LastRunSheet() == nullptr) return;
  workbench_.KeepRun();
  Refresh();
}

void MainWindow::ForgetKeptRun() {
  workbench_.ForgetKeptRun();
  Refresh();
}

QString MainWindow::CopyData() {
  std::optional<RunData> copied;
  const bool window_stays = RunShowingProgress(
      [this, &copied] { copied = DataOfLastRun(workbench_, kClipboardLimit, &progress_); });
  if (!window_stays) return {};
  if (!copied) return "There is no run whose data could be copied.";
  if (const auto why = WhyDataNotCopied(copied->end)) return QString::fromStdString(*why);
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(copied->lines.data(), static_cast<qsizetype>(copied->lines.size())));
  return {};
}

// The kept run beneath the plot, with a legend of both runs; none by default, and none while
// the figure shown is not of the kept run's group, or while a sweep is shown.
void MainWindow::ShowKeptRun() {
  const Workbench::KeptRun* kept = workbench_.KeptBeneath();
  if (kept == nullptr || workbench_.ShownSweep() != nullptr) {
    plot_area_->ShowKept(nullptr, {});
    return;
  }
  QStringList legend{"Kept: " + QString::fromStdString(RunLegend(kept->sheet))};
  if (const Workbench::LastRun* last = workbench_.LastRunSheet()) {
    legend << "Now: " + QString::fromStdString(RunLegend(*last));
  }
  plot_area_->ShowKept(&kept->plot, legend);
}

QString MainWindow::SavePicture(const QString& path) {
  plot_area_->HideReadout();
  const bool svg = path.endsWith(".svg", Qt::CaseInsensitive);
  return files_.SavePicture(
      path, svg ? PlotPictureSvg(*this, workbench_) : PlotPicturePng(*this, workbench_));
}

void MainWindow::SaveDataAs() {
  if (ShownFigure() < 0) return;
  const QString path = files_.AskDataPath(*this, ShownFigure());
  if (path.isEmpty()) return;
  const QString error = SaveData(path);
  if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
}

QString MainWindow::SaveData(const QString& path) {
  if (ShownFigure() < 0) return "There is no run whose data could be saved.";
  const SweepResult* sweep = workbench_.ShownSweep();
  return files_.SaveData(path, sweep != nullptr ? SweepTable(*sweep, workbench_.DecimalMark())
                                                : TidyTableOf(workbench_));
}

void MainWindow::SweepARow() {
  const int figure = ParseFigureCode(workbench_.State().title_tag);
  if (SweepableRows(workbench_.State()).empty()) return;
  if (sweep_dialog_ == nullptr) sweep_dialog_ = new SweepDialog(this, workbench_.DecimalMark());
  sweep_dialog_->Offer(workbench_.State(), Text(FigureCaption(figure)));
  if (sweep_dialog_->exec() != QDialog::Accepted) return;
  const QString said = Sweep(sweep_dialog_->Plan());
  if (!said.isEmpty()) QMessageBox::information(this, windowTitle(), said);
}

void MainWindow::ChooseSweepView() {
  if (workbench_.ShownSweep() == nullptr) return;
  if (sweep_view_dialog_ == nullptr) {
    sweep_view_dialog_ = new SweepViewDialog(this, workbench_.DecimalMark());
  }
  if (sweep_view_dialog_->exec() != QDialog::Accepted) return;
  ShowSweepView(sweep_view_dialog_->Statistic());
}

void MainWindow::ShowSweepView(const std::optional<SummaryStatistic>& statistic) {
  const SweepResult* sweep = workbench_.ShownSweep();
  if (sweep == nullptr) return;
  plot_area_->ShowSweep(sweep);
  if (statistic) {
    const SweepSummary summary = SummariseSweep(*sweep, *statistic, workbench_.DecimalMark());
    plot_area_->ShowSummary(&summary);
  } else {
    plot_area_->ShowSummary(nullptr);
  }
  plot_area_->Refresh();
}

QString MainWindow::Sweep(const SweepPlan& plan) {
  if (const auto why = SweepPlanRefused(plan)) {
    return "The sweep was not run: " + QString::fromStdString(*why) + ".";
  }
  SweepSettings settings;
  settings.jobs = Processors();
  settings.drawing = Drawing::kKept;
  settings.decimal_mark = workbench_.DecimalMark();
  // The runs draw at the size of the plot area, which follows the screen's dots per inch.
  settings.plot_width = workbench_.Plot().Width();
  settings.plot_height = workbench_.Plot().Height();
  const QString title = "Sweeping " + Text(FigureCaption(plan.figure));
  std::variant<SweepResult, std::string> outcome;
  if (!RunShowingProgress([&] { outcome = RunSweepAside(plan, settings, progress_, title); })) {
    return {};
  }
  if (const auto* why = std::get_if<std::string>(&outcome)) {
    return "The sweep was not run: " + QString::fromStdString(*why) + ".";
  }
  auto shown = std::make_shared<const SweepResult>(std::move(std::get<SweepResult>(outcome)));
  workbench_.ShowSweep(shown);
  Refresh();
  sweep_made_ = std::move(shown);
  const QString messages = MessagesOfRuns(*sweep_made_);
  if (sweep_made_->tidied.empty()) return messages;
  // Values that the sheet tidied into one run are told once, before the runs' messages.
  const QString tidied = QString::fromStdString(RefusalSentence(sweep_made_->tidied));
  return messages.isEmpty() ? tidied : tidied + "\n\n" + messages;
}

void MainWindow::CopyPicture() {
  if (ShownFigure() < 0) return;
  plot_area_->HideReadout();
  const std::string png = PlotPicturePng(*this, workbench_);
  if (png.empty()) return;
  auto* picture = new QMimeData;
  picture->setData("image/png", QByteArray(png.data(), static_cast<qsizetype>(png.size())));
  QGuiApplication::clipboard()->setMimeData(picture);
}

void MainWindow::Refresh() {
  const WindowState& state = workbench_.State();
  ShowTitle(state);
  for (int row = 1; row <= kRowCount; ++row) ShowRow(state, row);
  const SweepResult* sweep = workbench_.ShownSweep();
  ShowAxisLabels(sweep != nullptr ? LabelsOfFamilyAxes(state.labels, sweep->axes) : state.labels);
  ShowPage(state);
  SetBoxText(output_file_name_, state.output_file_name);
  ShowPlot();
  OfferPlotMenu();
  if (about_ != nullptr) about_->ShowFigure(ParseFigureCode(state.title_tag));
}

void MainWindow::ShowTitle(const WindowState& state) {
  title_label_->setText(QString::fromStdString(state.title));
  title_label_->setAccessibleName(state.title.empty() ? QString("Figure title")
                                                      : QString::fromStdString(state.title));
}

void MainWindow::ShowRow(const WindowState& state, int row) {
  const std::size_t i = static_cast<std::size_t>(row - 1);
  const ParameterRow& r = state.Row(row);
  name_labels_[i]->setText(QString::fromStdString(r.name));
  const QString title = RowTitle(row, r.name);
  name_labels_[i]->setAccessibleName(title);
  value_boxes_[i]->setAccessibleName(title);
  minimum_boxes_[i]->setAccessibleName("Minimum of " + title);
  maximum_boxes_[i]->setAccessibleName("Maximum of " + title);
  SetBoxText(value_boxes_[i], r.value);
  value_boxes_[i]->setReadOnly(r.locked);
  // The limits of page 2 may be edited: a tip says the limits the boxes hold now.
  const QString tip = QString::fromStdString(RowTipHtml(state, row));
  name_labels_[i]->setToolTip(tip);
  SetBoxTip(value_boxes_[i], tip);
  // What the tip shows, read out as plain text: the row's meaning and its limits.
  const QString description = QString::fromStdString(RowTipText(state, row));
  name_labels_[i]->setAccessibleDescription(description);
  value_boxes_[i]->setAccessibleDescription(description);
  SetBoxText(minimum_boxes_[i], r.min);
  SetBoxText(maximum_boxes_[i], r.max);
}

void MainWindow::ShowAxisLabels(const AxisLabels& labels) {
  for (int n = 1; n <= kAxisLabelCount; ++n) {
    const AxisLabel& label = labels[static_cast<std::size_t>(n - 1)];
    QLabel* shown = axis_labels_[static_cast<std::size_t>(n - 1)];
    shown->setText(ShownCaption(label.caption));
    shown->setAccessibleName(AxisLabelName(n, label.caption));
    shown->setVisible(label.visible);
  }
  // The x-axis end value grows to the left, away from the window's edge, to show all of it.
  axis_labels_[kXAxisEndLabel - 1]->setGeometry(WidenedToTheLeft(
      axis_labels_[kXAxisEndLabel - 1], Place(layout::kAxisLabels[kXAxisEndLabel - 1].rect)));
}

void MainWindow::ShowPlot() {
  ShowKeptRun();
  plot_area_->ShowSweep(workbench_.ShownSweep());
  // Let go only once the plot area has: a run stopped showing it, or another is shown.
  if (sweep_made_.get() != workbench_.ShownSweep()) sweep_made_.reset();
  plot_area_->Refresh();
}

}  // namespace cgene::view
