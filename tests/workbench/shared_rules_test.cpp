// The rules that the window and the page share, from the tables of cases that their own tests
// run too (tests/*_cases.json): here against the core that lays each rule down.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "sheet/layout.h"
#include "workbench/layout_json.h"

namespace cgene {
namespace {

nlohmann::json Table(const std::string& name) {
  const std::string path = std::string(CGENE_SHARED_CASES) + "/" + name;
  std::ifstream file(path);
  if (!file) ADD_FAILURE() << "cannot read " << path;
  return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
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

}  // namespace
}  // namespace cgene
