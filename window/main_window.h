// The main window: every control at its twip place, mirroring the workbench's state, and
// every click and lost focus handed to the workbench.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "sheet/layout.h"
#include "sheet/window_state.h"
#include "window/figure_about.h"
#include "window/ground_palettes.h"
#include "window/plot_area.h"
#include "window/plot_files.h"
#include "window/plot_menu.h"
#include "window/progress_dialog.h"
#include "window/sweep_dialog.h"
#include "window/sweep_view_dialog.h"
#include "window/value_box.h"
#include "workbench/sweep/sweep.h"
#include "workbench/view/focus_chain.h"
#include "workbench/workbench.h"

namespace cgene::view {

class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(Workbench& workbench, QWidget* parent = nullptr);
  ~MainWindow() override;

  // A window made for a picture of the workbench, never shown: it reads and sets nothing of the
  // workbench until its first Refresh, so that runs on another thread may go on meanwhile, and
  // leaves the runs' messages and progress where they are. Before runs drawing beside it, the
  // drawing must have its size already (SizeDrawingForPlotArea).
  static std::unique_ptr<MainWindow> ForPicture(Workbench& workbench);
  // Gives a drawing the size of the plot area on this screen.
  static void SizeDrawingForPlotArea(DisplayList& plot);

  // Shows the workbench's state: title, sheet, labels, page, output file, plot.
  void Refresh();

  // The plot area's picture with its labels and title, with the record of the last run: PNG
  // or SVG by the name's ending. Returns why it could not be saved, empty when it was.
  QString SavePicture(const QString& path);
  // The same picture on the clipboard: the PNG file's bytes with the run record, as "Save
  // picture..." writes them, so that a pasted picture replays.
  void CopyPicture();
  // The path the picture dialog proposes: the figure of the last run as its name
  // ("Fig-I-2-1.png"), in the folder of the last picture saved (at first the working folder).
  QString ProposedPicturePath() const;
  // The tidy table of what the plot shows (every finished run of the sweep shown; else the
  // kept run and the run drawn), written whole or not at all. Returns why it could not be
  // saved, empty when it was.
  QString SaveData(const QString& path);
  // The path the data dialog proposes: as the picture's, ending in ".csv", in the folder of
  // the last table saved.
  QString ProposedDataPath() const;
  // Runs the sweep on threads of their own, the window showing its progress meanwhile, and
  // shows its finished runs in the plot area; the sheet stays as it is. Returns what the
  // window has to say of it: why it was not run, or the messages of its runs; empty when
  // there is nothing to say.
  QString Sweep(const SweepPlan& plan);
  // The sweep shown as its summary by `statistic`, or as its family when none; nothing while
  // no sweep is shown.
  void ShowSweepView(const std::optional<SummaryStatistic>& statistic);
  // "Keep this run" and "Forget the kept run".
  void KeepRun();
  void ForgetKeptRun();
  // From a close during a run until the window has closed, when the run has ended: the run's
  // messages are shown to no one.
  bool Closing() const { return close_after_run_; }
  // The last run's data-file lines on the clipboard, run again into memory. Returns the line
  // that says why they were not copied, empty when they were.
  QString CopyData();
  // "About this figure" (F1): the description of the figure selected, in a window beside.
  void AboutThisFigure();

 protected:
  // Closing the window during a run cancels the run; the window closes once it has ended.
  void closeEvent(QCloseEvent* event) override;
  // The menu key or Shift+F10 on a control without a menu of its own opens the plot's menu.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  enum class Made { kShowingState, kForPicture };
  MainWindow(Workbench& workbench, QWidget* parent, Made made);

  // The steps of the construction, in the order the controls are made: the order in which
  // they stack and in which assistive tools read them.
  // The window's own name, caption, interface font and fixed size.
  void SetUpWindow();
  void AddEndButton();
  void AddTitleAndHeadings();
  void AddParameterRows();
  void AddOutputFileName();
  void AddPlotArea();
  void AddAxisLabels();
  void AddFigureButtons();
  void AddSheetButtons();
  // A window shown also has the plot's menu, the keys that open menus, and follows the
  // workbench.
  void AddPlotMenu();
  void AddMenuKeys();
  void FollowWorkbench();

  // A place of the twip layout in pixels, and the controls that the steps make at such places.
  QRect Place(const layout::Rect& rect) const;
  QLabel* AddLabel(QWidget* parent, const layout::Rect& rect, std::uint32_t colour, bool border);
  void AddParameterRow(int row);
  ValueBox* AddValueBox(QWidget* parent, int row, const layout::Rect& rect);
  QLineEdit* AddLimitBox(QWidget* parent, int row, const layout::Rect& rect, const std::string& id);
  QPushButton* AddButton(const QString& caption, const QString& name, const layout::Rect& rect,
                         std::function<void()> action);
  // The core's focus chain for the state shown: the tab order, and which boxes a click alone
  // focuses or none (workbench/view/focus_chain.h).
  void FollowFocusChain();
  // The parts of Refresh, each showing its part of the workbench's state.
  void ShowTitle(const WindowState& state);
  void ShowRow(const WindowState& state, int row);
  // The sheet's labels, or over a sweep the labels of the axes that hold its runs.
  void ShowAxisLabels(const AxisLabels& labels);
  // The page-two frame covers page 1 while it shows page 2; ">" says where it leads.
  void ShowPage(const WindowState& state);
  // The run drawn, the run kept beneath it or the sweep shown.
  void ShowPlot();
  // Page Down, Page Up or Ctrl+Tab in a value box: the page asked for, with the focus in its
  // first value box; on the page shown already nothing changes.
  void TurnPageFromBox(bool page_two);
  // Only a run that has drawn can be saved, copied or kept.
  void OfferPlotMenu();
  void SavePictureAs();
  void SaveDataAs();
  // "Sweep a row...": the dialog, then the sweep it accepts.
  void SweepARow();
  // "Sweep view...": the dialog, then the view it accepts.
  void ChooseSweepView();
  // The figure code of what the plot shows, the sweep's or the last run's; -1 before a run.
  int ShownFigure() const;
  void ShowPlotMenu(const QPoint& at);
  void ShowKeptRun();
  // Runs with the progress shown after a moment. Returns false when the window was closed
  // meanwhile: the run was cancelled, and the window has closed since.
  bool RunShowingProgress(const std::function<void()>& run);
  // The state of a run as it starts: its title, sheet, labels and cleared plot.
  void ShowRunStart();
  // The bar's title: the figure of the run going on.
  QString RunTitle() const;

  Workbench& workbench_;
  Made made_;
  double pixels_per_twip_;
  GroundPalettes grounds_;
  QLabel* title_label_ = nullptr;
  QFrame* page_two_frame_ = nullptr;
  QLineEdit* output_file_name_ = nullptr;
  PlotArea* plot_area_ = nullptr;
  std::array<QLabel*, kRowCount> name_labels_{};
  std::array<ValueBox*, kRowCount> value_boxes_{};
  std::array<QLineEdit*, kRowCount> minimum_boxes_{};
  std::array<QLineEdit*, kRowCount> maximum_boxes_{};
  std::array<QLabel*, kAxisLabelCount> axis_labels_{};
  QPushButton* back_ = nullptr;     // "<"
  QPushButton* forward_ = nullptr;  // ">"
  ProgressDialog progress_;
  std::unique_ptr<PlotMenu> plot_menu_;           // none in a window made for a picture
  FigureAbout* about_ = nullptr;                  // made at the first "About this figure"
  SweepDialog* sweep_dialog_ = nullptr;           // made at the first "Sweep a row..."
  SweepViewDialog* sweep_view_dialog_ = nullptr;  // made at the first "Sweep view..."
  PlotFiles files_;
  // The sweep this window made while the workbench shows it: it stays until the plot area has
  // let it go, also through a run that has stopped showing it.
  std::shared_ptr<const SweepResult> sweep_made_;
  bool close_after_run_ = false;
  FocusChain focus_chain_;  // as the controls follow it now; none before the first Refresh
};

}  // namespace cgene::view
