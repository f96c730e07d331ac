#include "workbench/view/layout_json.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "run/display_list.h"
#include "sheet/control_ids.h"
#include "sheet/layout.h"
#include "sheet/window_state.h"
#include "workbench/figure_table.h"
#include "workbench/view/picture_name.h"

namespace cgene {
namespace {

nlohmann::json RectJson(const layout::Rect& r) {
  return {r.left, r.top, r.width, r.height};
}

std::string Colour(std::uint32_t rgb) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += kHex[(rgb >> shift) & 0xF];
  return text;
}

nlohmann::json TextJson(const layout::ControlText& text) {
  return {{"caption", text.caption}, {"name", text.name}};
}

}  // namespace

std::string LayoutJson() {
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 1; r <= kRowCount; ++r) {
    const layout::RowRects place = layout::RowPlace(r);
    rows.push_back({{"name", RectJson(place.name)},
                    {"value", RectJson(place.value)},
                    {"min", RectJson(place.min)},
                    {"max", RectJson(place.max)},
                    {"pageTwo", layout::OnPageTwo(r)},
                    {"limitsEditable", layout::LimitsEditable(r)}});
  }
  nlohmann::json labels = nlohmann::json::array();
  for (const layout::AxisLabelPlace& place : layout::kAxisLabels) {
    labels.push_back({{"rect", RectJson(place.rect)},
                      {"centred", place.centred},
                      {"monospace", place.monospace}});
  }
  nlohmann::json headings = nlohmann::json::array();
  for (std::size_t i = 0; i < std::size(layout::kHeadings); ++i) {
    headings.push_back(
        {{"rect", RectJson(layout::kHeadings[i])}, {"text", layout::kHeadingTexts[i]}});
  }
  nlohmann::json figures = nlohmann::json::array();
  for (const FigureButton& button : FigureTable()) {
    figures.push_back(
        {{"code", button.code},
         {"caption", std::string(button.caption)},
         // What a screen reader says of the button: the figure's whole title.
         {"heading", "Fig. " + std::string(button.entry.title)},
         {"picture", PictureFileName(button.caption)},
         {"rect",
          {button.left, button.top, layout::kFigureButtonWidth, layout::kFigureButtonHeight}}});
  }
  const nlohmann::json json = {
      {"client", {layout::kClientWidth, layout::kClientHeight}},
      {"figTitle", RectJson(layout::kTitleLabel)},
      {"headings", headings},
      {"frame1", RectJson(layout::kPageTwoFrame)},
      {"back", RectJson(layout::kBack)},
      {"forward", RectJson(layout::kForward)},
      {"label2", RectJson(layout::kOutputFileCaption)},
      {"outputFileName", RectJson(layout::kOutputFileName)},
      {"pictBox", RectJson(layout::kPlotArea)},
      {"plotSize", {DisplayList::kDefaultWidth, DisplayList::kDefaultHeight}},
      {"execute", RectJson(layout::kExecute)},
      {"endProgram", RectJson(layout::kEndProgram)},
      {"rows", rows},
      {"firstRows", {layout::FirstRowOfPage(false), layout::FirstRowOfPage(true)}},
      {"axisLabels", labels},
      {"figures", figures},
      // The controls' ids; a numbered control's id is its prefix and its number.
      {"ids",
       {{"titleLabel", kTitleLabelId},
        {"heading", kHeadingPrefix},
        {"pageTwoFrame", kPageTwoFrameId},
        {"nameLabel", kNameLabelPrefix},
        {"valueBox", kValueBoxPrefix},
        {"minimumBox", kMinimumBoxPrefix},
        {"maximumBox", kMaximumBoxPrefix},
        {"outputFileCaption", kOutputFileCaptionId},
        {"outputFileName", kOutputFileNameId},
        {"plotArea", kPlotAreaId},
        {"axisLabel", kAxisLabelPrefix},
        {"figureButton", kFigureButtonPrefix},
        {"back", kBackId},
        {"forward", kForwardId},
        {"execute", kExecuteId},
        {"end", kEndId}}},
      {"texts",
       {{kEndId, TextJson(layout::kEndText)},
        {kBackId, TextJson(layout::kBackText)},
        {kForwardId, TextJson(layout::kForwardText)},
        {kExecuteId, TextJson(layout::kExecuteText)},
        {kOutputFileCaptionId, TextJson(layout::kOutputFileCaptionText)}}},
      {"colours",
       {{"title", Colour(layout::kTitleColour)},
        {"name", Colour(layout::kNameColour)},
        {"valuePageOne", Colour(layout::kValueColourPageOne)},
        {"valuePageTwo", Colour(layout::kValueColourPageTwo)},
        {"limit", Colour(layout::kLimitColour)},
        {"axisLabel", Colour(layout::kAxisLabelColour)},
        {"outputFile", Colour(layout::kOutputFileColour)},
        {"plot", Colour(layout::kPlotColour)}}},
  };
  return json.dump();
}

}  // namespace cgene
