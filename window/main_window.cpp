#include "window/main_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <optional>
#include <string>

#include "run/whole_file.h"
#include "sheet/control_ids.h"
#include "window/box_text.h"
#include "window/control_id.h"
#include "window/focus_frame_style.h"
#include "window/plot_picture.h"
#include "window/sweep_aside.h"
#include "workbench/figure_table.h"
#include "workbench/focus_chain.h"
#include "workbench/page_tips.h"
#include "workbench/picture_name.h"
#include "workbench/row_tips.h"
#include "workbench/run_data.h"
#include "workbench/run_legend.h"
#include "workbench/sweep_proposal.h"
#include "workbench/tidy_table.h"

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

// The messages of a sweep's runs that are told, each after its run's number and values; the
// others are counted.
constexpr std::size_t kToldRunMessages = 5;

// Writes the bytes by the rule of every file cgene writes: a file replaced whole, so that a
// failed save leaves no half file, or a pipe or a device written as it stands. Returns why
// they could not be written, empty when they were.
QString WriteWhole(const QString& path, const std::string& bytes) {
  return QString::fromStdString(WriteWholeFile(QFile::encodeName(path).toStdString(), bytes));
}

// "Run 3 (S for curve 1 = 0.05): ..." for each finished run of the sweep that had a message.
QString MessagesOfRuns(const SweepResult& sweep) {
  QStringList told;
  std::size_t more = 0;
  for (std::size_t k = 0; k < sweep.runs.size(); ++k) {
    const SweepRun& run = sweep.runs[k];
    if (!run.finished || run.messages.empty()) continue;
    if (static_cast<std::size_t>(told.size()) == kToldRunMessages) {
      ++more;
      continue;
    }
    QStringList values;
    for (const std::string& value : run.used_values) values << QString::fromStdString(value);
    QStringList texts;
    for (const std::string& text : run.messages) texts << QString::fromStdString(text);
    told << QString("Run %1 (%2): %3").arg(k + 1).arg(values.join(", "), texts.join(" "));
  }
  if (more > 0) told << QString("%1 more runs had messages too.").arg(more);
  return told.join("\n\n");
}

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
  UseFocusFrameStyle();
  setObjectName(ControlId(kMainWindowId));
  setWindowTitle(Text(kWindowCaption));
  // The twip layout was made for a narrow 8-point interface font: captions fit their controls.
  QFont interface_font("Arial");
  interface_font.setStyleHint(QFont::SansSerif);
  interface_font.setPointSizeF(8.0);
  setFont(interface_font);
  setFixedSize(Place({0, 0, layout::kClientWidth, layout::kClientHeight}).size());

  // "End", the first of the focus chain, has the focus at start.
  auto* end = new QPushButton(Text(layout::kEndText.caption), this);
  end->setObjectName(ControlId(kEndId));
  end->setGeometry(Place(layout::kEndProgram));
  end->setAccessibleName(Text(layout::kEndText.name));
  connect(end, &QPushButton::clicked, this, &QWidget::close);
  end->setFocus();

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

  plot_area_ = new PlotArea(workbench_.Plot(), pixels_per_twip_, this, workbench_.DecimalMark());
  plot_area_->setGeometry(Place(layout::kPlotArea));
  grounds_.Paint(plot_area_, layout::kPlotColour, QPalette::Window);
  plot_area_->setAccessibleName("Plot area");
  plot_area_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(plot_area_, &QWidget::customContextMenuRequested, this, &MainWindow::ShowPlotMenu);

  AddAxisLabels();
  AddButtons();
  if (made_ == Made::kForPicture) return;
  // Every run keeps its points, for its tidy table.
  workbench_.LogPoints();
  AddPlotActions();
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

void MainWindow::AddParameterRow(int row) {
  const bool page_two = layout::OnPageTwo(row);
  QWidget* parent = page_two ? static_cast<QWidget*>(page_two_frame_) : this;
  const layout::RowRects place = layout::RowPlace(row);
  const std::size_t i = static_cast<std::size_t>(row - 1);

  name_labels_[i] = AddLabel(parent, place.name, layout::kNameColour, true);
  name_labels_[i]->setObjectName(ControlId(NameLabelId(row)));
  name_labels_[i]->setAlignment(Qt::AlignCenter);

  value_boxes_[i] = new ValueBox(parent);
  value_boxes_[i]->setObjectName(ControlId(ValueBoxId(row)));
  value_boxes_[i]->setGeometry(Place(place.value));
  value_boxes_[i]->setAlignment(Qt::AlignCenter);
  KeepTextReadable(value_boxes_[i]);
  grounds_.Paint(value_boxes_[i],
                 page_two ? layout::kValueColourPageTwo : layout::kValueColourPageOne,
                 QPalette::Base);
  connect(value_boxes_[i], &QLineEdit::textEdited, this,
          [this, row](const QString& text) { workbench_.TypeValue(row, text.toStdString()); });
  const auto normalise = [this, row] {
    workbench_.LeaveValueBox(row);
    Refresh();
  };
  connect(value_boxes_[i], &ValueBox::focusLeft, this, normalise);
  // Enter tidies the box as leaving it does, and the typing goes on in the same box.
  connect(value_boxes_[i], &QLineEdit::returnPressed, this, normalise);
  connect(value_boxes_[i], &ValueBox::pageAsked, this, &MainWindow::TurnPageFromBox);
  connect(value_boxes_[i], &ValueBox::otherPageAsked, this,
          [this] { TurnPageFromBox(!workbench_.State().page_two_shown); });

  const auto limit_box = [&](const layout::Rect& rect, const std::string& id) {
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
  };
  minimum_boxes_[i] = limit_box(place.min, MinimumBoxId(row));
  maximum_boxes_[i] = limit_box(place.max, MaximumBoxId(row));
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

void MainWindow::AddButtons() {
  for (const FigureButton& button : FigureTable()) {
    const auto code = static_cast<std::int16_t>(button.code);
    AddButton(Text(button.caption), ControlId(FigureButtonId(button.code)),
              {button.left, button.top, layout::kFigureButtonWidth, layout::kFigureButtonHeight},
              [this, code] { workbench_.SelectFigure(code); });
  }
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

void MainWindow::ShowPage(bool page_two) {
  page_two_frame_->setVisible(page_two);
  if (page_two) page_two_frame_->raise();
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

void MainWindow::AddPlotActions() {
  const auto add = [this](const QString& text, const QKeySequence& keys, auto act) {
    auto* action = new QAction(text, this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, act);
    addAction(action);
    return action;
  };
  plot_actions_ = {
      .save_picture =
          add("Save picture...", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SavePictureAs(); }),
      .copy_picture = add("Copy picture", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                          [this] { CopyPicture(); }),
      .save_data = add("Save data as CSV...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                       [this] { SaveDataAs(); }),
      .copy_data = add("Copy data", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                       [this] {
                         const QString why = CopyData();
                         if (!why.isEmpty()) QMessageBox::information(this, windowTitle(), why);
                       }),
      .keep_run = add("Keep this run", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
                      [this] { KeepRun(); }),
      .forget_kept_run = add("Forget the kept run", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                             [this] { ForgetKeptRun(); }),
      .sweep_row = add("Sweep a row...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
                       [this] { SweepARow(); }),
      .about_figure =
          add("About this figure", QKeySequence(Qt::Key_F1), [this] { AboutThisFigure(); }),
  };
  // The menu key and Shift+F10 ask the control with the focus for its menu: a text box shows
  // its own, any other control leaves it to the window, which shows the plot's.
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

// A sweep shown hides the last run: its data and its drawing are not offered then.
void MainWindow::EnablePlotActions() {
  if (plot_actions_.save_picture == nullptr) return;  // a window made for a picture
  const bool shows_runs = ShownFigure() >= 0;
  for (QAction* action :
       {plot_actions_.save_picture, plot_actions_.copy_picture, plot_actions_.save_data}) {
    action->setEnabled(shows_runs);
  }
  const bool shows_last_run =
      workbench_.LastRunSheet() != nullptr && workbench_.ShownSweep() == nullptr;
  plot_actions_.copy_data->setEnabled(shows_last_run);
  plot_actions_.keep_run->setEnabled(shows_last_run);
  plot_actions_.forget_kept_run->setEnabled(workbench_.Kept() != nullptr);
  plot_actions_.sweep_row->setEnabled(!SweepableRows(workbench_.State()).empty());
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
  QString name = "figure.png";
  if (const int figure = ShownFigure(); figure >= 0) {
    name = QString::fromStdString(PictureFileName(FigureCaption(figure)));
  }
  const QString folder = picture_folder_.isEmpty() ? QDir::currentPath() : picture_folder_;
  return QDir(folder).filePath(name);
}

QString MainWindow::ProposedDataPath() const {
  const QString name = QFileInfo(ProposedPicturePath()).completeBaseName() + ".csv";
  return QDir(data_folder_.isEmpty() ? QDir::currentPath() : data_folder_).filePath(name);
}

void MainWindow::SavePictureAs() {
  if (ShownFigure() < 0) return;
  QString filter;
  QString path = QFileDialog::getSaveFileName(this, "Save picture", ProposedPicturePath(),
                                              "PNG picture (*.png);;SVG picture (*.svg)", &filter);
  if (path.isEmpty()) return;
  const QString ending = filter.startsWith("SVG") ? ".svg" : ".png";
  if (!path.endsWith(".png", Qt::CaseInsensitive) && !path.endsWith(".svg", Qt::CaseInsensitive)) {
    path += ending;
  }
  const QString error = SavePicture(path);
  if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
}

void MainWindow::ShowPlotMenu(const QPoint& at) {
  plot_area_->HideReadout();
  EnablePlotActions();
  QMenu menu(this);
  menu.addActions({plot_actions_.save_picture, plot_actions_.copy_picture, plot_actions_.save_data,
                   plot_actions_.copy_data});
  menu.addSeparator();
  menu.addActions({plot_actions_.keep_run, plot_actions_.forget_kept_run, plot_actions_.sweep_row});
  menu.addSeparator();
  menu.addAction(plot_actions_.about_figure);
  menu.exec(plot_area_->mapToGlobal(at));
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
  switch (copied->end) {
    case RunData::End::kWhole:
      QGuiApplication::clipboard()->setText(
          QString::fromUtf8(copied->lines.data(), static_cast<qsizetype>(copied->lines.size())));
      return {};
    case RunData::End::kTooLarge:
      return "The data of this run are larger than 100 MB, too large for the clipboard: write "
             "them to a data file instead.";
    case RunData::End::kCancelled:
      return "The data were not copied: the run was cancelled.";
  }
  return {};
}

// The kept run beneath the plot, with a legend of both runs; none by default, and none while
// the axes shown mean something else than the kept run's, or while a sweep is shown.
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
  const std::string picture =
      svg ? PlotPictureSvg(*this, workbench_) : PlotPicturePng(*this, workbench_);
  const QString error =
      picture.empty() ? QString("it could not be drawn") : WriteWhole(path, picture);
  if (!error.isEmpty()) return "The picture could not be saved as " + path + ": " + error + ".";
  picture_folder_ = QFileInfo(path).absolutePath();
  return {};
}

void MainWindow::SaveDataAs() {
  if (ShownFigure() < 0) return;
  QString path = QFileDialog::getSaveFileName(this, "Save data as CSV", ProposedDataPath(),
                                              "CSV table (*.csv)");
  if (path.isEmpty()) return;
  if (!path.endsWith(".csv", Qt::CaseInsensitive)) path += ".csv";
  const QString error = SaveData(path);
  if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
}

QString MainWindow::SaveData(const QString& path) {
  if (ShownFigure() < 0) return "There is no run whose data could be saved.";
  const SweepResult* sweep = workbench_.ShownSweep();
  const std::string table =
      sweep != nullptr ? SweepTable(*sweep, workbench_.DecimalMark()) : TidyTableOf(workbench_);
  const QString error = WriteWhole(path, table);
  if (!error.isEmpty()) return "The data could not be saved as " + path + ": " + error + ".";
  data_folder_ = QFileInfo(path).absolutePath();
  return {};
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
  return MessagesOfRuns(*sweep_made_);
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
  title_label_->setText(QString::fromStdString(state.title));
  title_label_->setAccessibleName(state.title.empty() ? QString("Figure title")
                                                      : QString::fromStdString(state.title));
  for (int row = 1; row <= kRowCount; ++row) {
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
    SetBoxText(minimum_boxes_[i], r.min);
    SetBoxText(maximum_boxes_[i], r.max);
  }
  for (int n = 1; n <= kAxisLabelCount; ++n) {
    const AxisLabel& label = state.Label(n);
    QLabel* shown = axis_labels_[static_cast<std::size_t>(n - 1)];
    shown->setText(ShownCaption(label.caption));
    shown->setAccessibleName(AxisLabelName(n, label.caption));
    shown->setVisible(label.visible);
  }
  // The x-axis end value grows to the left, away from the window's edge, to show all of it.
  axis_labels_[kXAxisEndLabel - 1]->setGeometry(WidenedToTheLeft(
      axis_labels_[kXAxisEndLabel - 1], Place(layout::kAxisLabels[kXAxisEndLabel - 1].rect)));
  ShowPage(state.page_two_shown);
  const QString forward_tip = QString::fromStdString(ForwardButtonTip(state));
  forward_->setToolTip(forward_tip);
  forward_->setAccessibleDescription(forward_tip);
  SetBoxText(output_file_name_, state.output_file_name);
  ShowKeptRun();
  plot_area_->ShowSweep(workbench_.ShownSweep());
  // Let go only once the plot area has: a run stopped showing it, or another is shown.
  if (sweep_made_.get() != workbench_.ShownSweep()) sweep_made_.reset();
  plot_area_->Refresh();
  EnablePlotActions();
  if (about_ != nullptr) about_->ShowFigure(ParseFigureCode(state.title_tag));
}

}  // namespace cgene::view
