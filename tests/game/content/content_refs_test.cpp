// The walker behind the content check: what it takes for a reference and what it does not,
// on small templates and tables written here.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content_refs.hpp"

namespace {

// The packs these tests treat as built. A string like "Frame/Icon" is no asset because "Frame" is
// not in this set.
const std::set<std::string> kPacks = {"common", "itemicon", "fonts"};

// Flattens assets to "pack/name kind" in the order they were found, so one comparison checks pack,
// name, kind and order.
std::vector<std::string> Names(const ContentRefs& refs) {
  std::vector<std::string> out;
  for (const AssetRef& r : refs.assets) out.push_back(r.pack + "/" + r.name + " " + KindName(r.kind));
  return out;
}

// Mixes real references with lookalikes: "Frame/Icon" is an object path and "3/5" a plain text,
// and neither may be recorded. The bare "sparkle" under a sprite key has to become a problem.
TEST(ContentRefs, TemplateAssetsAreStringsThatStartWithAPack) {
  const auto tree = nlohmann::json::parse(R"({
    "name": "Panel",
    "components": [{"type": "Image", "sprite": "common/panel"},
                   {"type": "Button", "target": "Frame/Icon"}],
    "children": [{"name": "Frame", "children": [{"name": "Icon", "components": [
      {"type": "Text", "font": "fonts/DejaVuSans-Bold", "text": "3/5"},
      {"type": "LobbyMenuItem", "frameNormal": "itemicon/prop_6", "icon": "Frame/Icon"},
      {"type": "ParticleBurst", "sprite": "sparkle"}]}]}]})");
  ContentRefs refs;
  CollectTemplateRefs(tree, "t.tpl.json", kPacks, refs);
  // The order follows the walk: an object's own components first, then its children.
  EXPECT_EQ(Names(refs), (std::vector<std::string>{"common/panel sprite", "fonts/DejaVuSans-Bold font",
                                                   "itemicon/prop_6 sprite"}));
  // Asserted, not expected, because the next line indexes the third asset.
  ASSERT_EQ(refs.assets.size(), 3u);
  EXPECT_EQ(refs.assets[2].who, "t.tpl.json: Panel/Frame/Icon LobbyMenuItem.frameNormal");
  ASSERT_EQ(refs.problems.size(), 1u) << "a sprite without its pack cannot be found";
  EXPECT_NE(refs.problems[0].find("Panel/Frame/Icon ParticleBurst.sprite = \"sparkle\""), std::string::npos)
      << refs.problems[0];
}

TEST(ContentRefs, LanguageImageNamesItsEnglishPicture) {
  const auto tree = nlohmann::json::parse(R"({"name": "Title", "components": [
    {"type": "LanguageImage", "m_lanBundleName": "welcome", "m_lanImageName": "title"}]})");
  ContentRefs refs;
  CollectTemplateRefs(tree, "t", kPacks, refs);
  ASSERT_EQ(refs.assets.size(), 1u);
  // "welcome" is not in kPacks, yet the asset is recorded: whether the pack exists is for the
  // caller to find out.
  EXPECT_EQ(refs.assets[0].pack + "/" + refs.assets[0].name, "welcome/title_EN");
}

// Object A sets its id and its child B does not, so B must fall back to 10001 and be reported
// under the path "A/B".
TEST(ContentRefs, LanguageTextNamesItsIdOrTheDefault) {
  const auto tree = nlohmann::json::parse(R"({"name": "A", "components": [{"type": "LanguageText", "m_id": 10020}],
    "children": [{"name": "B", "components": [{"type": "LanguageText"}]}]})");
  ContentRefs refs;
  CollectTemplateRefs(tree, "t", kPacks, refs);
  ASSERT_EQ(refs.texts.size(), 2u);
  EXPECT_EQ(refs.texts[0].id, 10020);
  EXPECT_EQ(refs.texts[1].id, 10001);
  EXPECT_EQ(refs.texts[1].who, "t: A/B LanguageText.m_id");
}

// One case per row: row 1 has text ids, a listed picture and a price that is neither; row 2 an
// empty picture; row 3 a full "pack/name" in an unlisted field, a picture field of unknown pack,
// and a plain string to be ignored.
TEST(ContentRefs, TableFieldsNameSpritesOfTheirPackAndTexts) {
  const auto rows = nlohmann::json::parse(R"([
    {"ID": "1", "Name": 30001, "DesTxt": 31001, "Icon": "item_1", "Price": 60},
    {"ID": "2", "Name": 30002, "Icon": ""},
    {"ID": "3", "Badge": "common/star_on", "Picture": "star", "Title": "Rival"}])");
  const TableFields fields{{{"Item.Icon", "itemicon"}}};
  ContentRefs refs;
  CollectTableRefs(rows, "Item", fields, kPacks, refs);
  EXPECT_EQ(Names(refs), (std::vector<std::string>{"itemicon/item_1 sprite", "common/star_on sprite"}))
      << "an empty picture field names nothing";
  std::vector<int> ids;
  for (const TextRef& t : refs.texts) ids.push_back(t.id);
  // Sorted because the walk finds them as 31001, 30001, 30002: DesTxt comes before Name within row
  // 1.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{30001, 30002, 31001}));
  EXPECT_EQ(refs.texts.front().who, "configs/Item.json row \"1\" DesTxt") << "keys are walked in name order";
  ASSERT_EQ(refs.problems.size(), 1u) << "a picture field of unknown pack must be added to the check";
  EXPECT_NE(refs.problems[0].find("row \"3\" Picture"), std::string::npos) << refs.problems[0];
}

}  // namespace
