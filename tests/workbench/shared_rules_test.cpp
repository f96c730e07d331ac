// The rules that the window and the page share, from the tables of cases that their own tests
// run too (tests/*_cases.json): here against the core that lays each rule down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run/message_sink.h"
#include "run/run_context.h"
#include "sheet/layout.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/sweep_proposal.h"
#include "workbench/table/tidy_table.h"
#include "workbench/view/focus_chain.h"
#include "workbench/view/layout_json.h"
#include "workbench/view/picture_layout.h"
#include "workbench/view/shape_pixels.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

nlohmann::json Table(const std::string& name) {
  const std::string path = std::string(CGENE_SHARED_CASES) + "/" + name;
  std::ifstream file(path);
  if (!file) ADD_FAILURE() << "cannot read " << path;
  return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
}

// A workbench after the clicks of a case, as the window's buttons hand them to it; it writes no
// data file.
struct Clicked {
  explicit Clicked(const nlohmann::json& clicks) {
    workbench.TypeOutputFileName("");
    for (const std::string control : clicks) {
      if (control == "Forward") {
        workbench.Forward();
      } else if (control == "Back") {
        workbench.Back();
      } else if (control == "Execute") {
        workbench.RunSimulation();
      } else if (control.starts_with("cmd")) {
        workbench.SelectFigure(static_cast<std::int16_t>(std::stoi(control.substr(3))));
      } else {
        ADD_FAILURE() << "no such button in the table: " << control;
      }
    }
  }
  const WindowState& State() const { return workbench.State(); }

  RecordingMessages messages;
  Workbench workbench{messages};
};

// Every control of the window that can take the focus, by its id.
std::vector<std::string> EveryFocusableControl() {
  std::vector<std::string> ids{"EndProgram", "Back", "Forward", "OutputFileName", "Execute"};
  for (int row = 1; row <= kRowCount; ++row) {
    for (const char* box : {"txt", "MinVal", "MaxVal"}) ids.push_back(box + std::to_string(row));
  }
  for (int code = 0; code < kFigureCount; ++code) ids.push_back("cmd" + std::to_string(code));
  return ids;
}

TEST(PageSplit, RowsStandOnThePagesOfTheTableAndTheLayoutSaysSo) {
  const nlohmann::json table = Table("page_split_cases.json");
  ASSERT_FALSE(table.is_discarded());
  const nlohmann::json layout = nlohmann::json::parse(LayoutJson());
  EXPECT_EQ(layout::FirstRowOfPage(false), table["first_rows"][0]);
  EXPECT_EQ(layout::FirstRowOfPage(true), table["first_rows"][1]);
  EXPECT_EQ(layout["firstRows"], table["first_rows"]);
  for (const nlohmann::json& c : table["cases"]) {
    const int row = c["row"];
    const bool page_two = c["page"] == 2;
    EXPECT_EQ(layout::OnPageTwo(row), page_two) << "row=" << row;
    EXPECT_EQ(layout::LimitsEditable(row), c["limits_editable"]) << "row=" << row;
    const nlohmann::json& place = layout["rows"][static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(place["pageTwo"], page_two) << "row=" << row;
    EXPECT_EQ(place["limitsEditable"], c["limits_editable"]) << "row=" << row;
  }
}

TEST(FocusChain, TabsOrderAndTheBoxesAClickAloneFocusesAreTheTables) {
  const nlohmann::json table = Table("focus_chain_cases.json");
  ASSERT_FALSE(table.is_discarded());
  for (const nlohmann::json& c : table["cases"]) {
    const std::string name = c["name"];
    const Clicked clicked(c["clicks"]);
    const FocusChain chain = FocusChainOf(clicked.State());
    EXPECT_EQ(chain.tab, c["tab"].get<std::vector<std::string>>()) << name;
    EXPECT_EQ(chain.click, c["click"].get<std::vector<std::string>>()) << name;
    // Every other control takes no focus, and each stands in one list alone.
    std::vector<std::string> all = chain.tab;
    all.insert(all.end(), chain.click.begin(), chain.click.end());
    all.insert(all.end(), chain.none.begin(), chain.none.end());
    std::vector<std::string> every = EveryFocusableControl();
    std::ranges::sort(all);
    std::ranges::sort(every);
    EXPECT_EQ(all, every) << name;
  }
}

TEST(ShapePixels, LinesAndCirclesSnapToThePixelsOfTheTable) {
  const nlohmann::json table = Table("shape_pixels_cases.json");
  ASSERT_FALSE(table.is_discarded());
  constexpr double kPixelsPerTwip = 96.0 / 1440.0;
  for (const nlohmann::json& c : table["cases"]) {
    const std::string name = c["name"];
    ASSERT_EQ(c["shapes"].size(), c["pixels"].size()) << name;
    for (std::size_t i = 0; i < c["shapes"].size(); ++i) {
      const nlohmann::json& shape = c["shapes"][i];
      const auto at = [&shape](std::size_t n) { return shape[n].get<float>(); };
      std::vector<double> pixels;
      if (shape[0] == "line") {
        const SnappedLine line =
            SnapLine({Shape::Kind::kLine, at(1), at(2), at(3), at(4)}, kPixelsPerTwip);
        pixels = {line.middle_x - line.half_x, line.middle_y - line.half_y,
                  line.middle_x + line.half_x, line.middle_y + line.half_y};
      } else {
        const SnappedCircle circle =
            SnapCircle({Shape::Kind::kCircle, at(1), at(2), at(3), 0}, kPixelsPerTwip);
        pixels = {circle.x, circle.y};
      }
      EXPECT_EQ(pixels, c["pixels"][i].get<std::vector<double>>()) << name << ", shape " << i;
    }
  }
}

TEST(ControlTexts, TheLayoutCarriesTheTextsOfTheTable) {
  const nlohmann::json table = Table("control_texts_cases.json");
  ASSERT_FALSE(table.is_discarded());
  const nlohmann::json texts = nlohmann::json::parse(LayoutJson())["texts"];
  for (const nlohmann::json& c : table["cases"]) {
    const std::string id = c["id"];
    EXPECT_EQ(texts[id]["caption"], c["caption"]) << id;
    if (c.contains("name")) {
      EXPECT_EQ(texts[id]["name"], c["name"]) << id;
    }
  }
}

TEST(SweepDialog, ProposesAndSaysWhatTheTableSays) {
  const nlohmann::json table = Table("sweep_dialog_cases.json");
  ASSERT_FALSE(table.is_discarded());
  const SweepDialogTexts& words = kSweepDialogTexts;
  const nlohmann::json& texts = table["texts"];
  for (const auto& [key, label] : {std::pair{"row", words.row},
                                   {"from", words.from},
                                   {"to", words.to},
                                   {"count", words.count},
                                   {"spacing", words.spacing},
                                   {"even", words.even},
                                   {"logarithmic", words.logarithmic},
                                   {"replicates", words.replicates},
                                   {"first_seed", words.first_seed},
                                   {"note", words.note},
                                   {"run", words.run},
                                   {"cancel", words.cancel}}) {
    EXPECT_EQ(texts[key], PlainLabel(label)) << key;
  }
  for (const nlohmann::json& c : table["cases"]) {
    const std::string name = c["name"];
    Clicked clicked(c["clicks"]);
    for (const nlohmann::json& edit : c["edits"]) {
      clicked.workbench.TypeValue(edit[0], edit[1].get<std::string>());
      clicked.workbench.LeaveValueBox(edit[0]);
    }
    const WindowState& sheet = clicked.State();
    EXPECT_EQ(SweepDialogTitle(FigureCaption(ParseFigureCode(sheet.title_tag))), c["title"])
        << name;
    const std::vector<int> rows = SweepableRows(sheet);
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](int r) { return sheet.Row(r).name == c["row"]; });
    ASSERT_NE(row, rows.end()) << name;
    const SweepFields proposed = ProposedSweep(sheet, *row);
    EXPECT_EQ(proposed.from, c["from"]) << name;
    EXPECT_EQ(proposed.to, c["to"]) << name;
    EXPECT_EQ(proposed.count, c["count"]) << name;
    EXPECT_EQ(proposed.spacing == Spacing::kLogarithmic ? words.logarithmic : words.even,
              c["spacing"].get<std::string>())
        << name;
  }
}

// A control's place in pixels of a window at 96 to the inch, 15 twips to a pixel.
PixelRect AtNinetySixToTheInch(const layout::Rect& twips) {
  return {twips.left / 15, twips.top / 15, twips.width / 15, twips.height / 15};
}

TEST(PictureLayout, TheTitleStandsOverThePlotAreaAsTheTableSays) {
  const nlohmann::json table = Table("picture_layout_cases.json");
  ASSERT_FALSE(table.is_discarded());
  for (const nlohmann::json& c : table["cases"]) {
    const std::string name = c["name"];
    const Clicked clicked(c["clicks"]);
    std::vector<PixelRect> labels;
    for (int n = 1; n <= kAxisLabelCount; ++n) {
      if (clicked.State().Label(n).visible) {
        labels.push_back(AtNinetySixToTheInch(layout::kAxisLabels[n - 1].rect));
      }
    }
    const PixelRect title = AtNinetySixToTheInch(layout::kTitleLabel);
    const PictureLayout laid =
        LayOutPicture(title, AtNinetySixToTheInch(layout::kPlotArea), labels);
    EXPECT_EQ(std::vector<int>({laid.width, laid.height}), c["size"].get<std::vector<int>>())
        << name;
    EXPECT_EQ(std::vector<int>({laid.title_x, laid.title_y, title.width, title.height}),
              c["title"].get<std::vector<int>>())
        << name;
    EXPECT_EQ(std::vector<int>({laid.plot_x, laid.plot_y, laid.plot.width, laid.plot.height}),
              c["plot"].get<std::vector<int>>())
        << name;
  }
}

// A title wider than the plot area has the plot centred beneath it; a label of no size adds
// nothing to the plot area.
TEST(PictureLayout, TheNarrowerPartIsCentredAndALabelOfNoSizeAddsNothing) {
  const PixelRect label[] = {{0, 0, 0, 0}, {30, 20, 5, 5}};
  const PictureLayout laid = LayOutPicture({10, 10, 101, 21}, {40, 40, 50, 30}, label);
  EXPECT_EQ(laid.width, 101);
  EXPECT_EQ(laid.height, 21 + 10 + 50);
  EXPECT_EQ(laid.title_x, 0);
  EXPECT_EQ((std::vector<int>{laid.plot.left, laid.plot.top, laid.plot.width, laid.plot.height}),
            (std::vector<int>{30, 20, 60, 50}));
  EXPECT_EQ(laid.plot_x, 20);
  EXPECT_EQ(laid.plot_y, 31);
}

}  // namespace
}  // namespace cgene
