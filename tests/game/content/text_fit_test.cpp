// Every text of the Language table, in every language, drawn in the label that shows it,
// must fit that label's box, a best-fit label at the largest size that fits: labels that
// name their text (LanguageText) in the built templates, and the labels the code fills
// (toasts, tips, the purchase windows, the booster tip, the HUD's level title, the lose
// panel's missing-goal lines, the shop's offers, the tutorial's bubble). Pills sized to their text must stay within their widest
// size, the tutorial's bubble within its tallest. Labels are laid out by the real renderer
// (headless) with their own style.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "built_packs.hpp"
#include "support/best_fit_reference.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/core/template.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/fit_to_text.hpp"
#include "eng/ui/text.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/ui_behaviour.hpp"
#include "game/app/game_components.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/config/language_manager.hpp"
#include "game/config/language_widgets.hpp"
#include "game/guide/guide_script.hpp"
#include "game/guide/guide_ui.hpp"
#include "game/lobby/shop_items.hpp"
#include "game/support/scene_fixture.hpp"

namespace {

using Texts = std::map<int, std::map<std::string, std::string>>;  // id -> language -> text

// The labels the code writes language texts into, by template and child path.
struct CodeLabel {
  const char* pack;
  const char* tpl;
  const char* label;
  std::vector<int> ids;
  const char* prefix = "";  // what the code puts before the text
  const char* suffix = "";
  const char* count = "";   // what the code puts in for "{0}"
};

std::vector<int> Range(int from, int to) {
  std::vector<int> ids;
  for (int id = from; id <= to; ++id) ids.push_back(id);
  return ids;
}

const std::vector<CodeLabel>& CodeLabels() {
  static const std::vector<CodeLabel> labels = {
      {"tips", "Toast", "Item/Label", {20001, 20002, 20033, 20034, 20038, 20041, 20042, 20043}},
      {"tips", "Tips", "Center/TipItem/Label", {20003, 20004}},
      {"gamepad", "GamePad", "Win/StepTip/Label", {20005, 20006}},
      {"gamepad", "GamePad", "Top/Level", {10003}, "", " 120"},
      {"gamepad", "GamePad", "BuyItem/Panel/Header/Title", Range(30001, 30007)},
      {"gamepad", "GamePad", "BuyItem/Panel/Desc", Range(31001, 31007)},
      {"gamepad", "GamePad", "ItemMask/Tip/Name", Range(30001, 30004)},
      {"gamepad", "GamePad", "ItemMask/Tip/Desc", Range(31001, 31004)},
      {"battle", "HelpProp", "Header/Title", Range(40021, 40027)},
      {"battle", "HelpProp", "Desc", Range(41021, 41027)},
      // A lost level's missing goals; counts reach two digits on the longest levels.
      {"gamepad", "GamePad", "Lose/Panel/NearMiss/Line0", Range(20050, 20055), "", "", "99"},
      {"gamepad", "GamePad", "Lose/Panel/NearMiss/Line0", Range(20060, 20064), "", "", "99"},
      {"gamepad", "GamePad", "Lose/Panel/NearMiss/Line0", {20070, 20079}, "", "", "99"},
      {"shop", "shopitem_big", "textName", {40001, 40002, 40003, 40011, 40012, 40013, 40014}},
  };
  return labels;
}

class TextFit : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    registerGameComponents();
    MountBuiltPacks();
    ASSERT_TRUE(eng::packs().mounted(Constant::BUNDLE_CONFIG)) << "packs are not built under " LINKFALL_PACK_DIR;
    ASSERT_TRUE(eng::platform::init(true));
    ASSERT_TRUE(display.openHeadless(540, 960));
    eng::ui::setActiveRenderer(&display.renderer(), 1);
    const auto table = eng::packs().read(Constant::BUNDLE_CONFIG, "Language", eng::AssetKind::Text);
    ASSERT_TRUE(table);
    for (const auto& row : nlohmann::json::parse(*table))
      for (const auto& [key, value] : row.items())
        if (key.rfind("L_", 0) == 0) texts[row["ID"].get<int>()][key] = value.get<std::string>();
    canvas = eng::Object::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->setRectSize({1024, 1820});
  }
  void TearDown() override {
    eng::ui::setActiveRenderer(nullptr, 0);
    eng::packs().unmountAll();
    SceneTest::TearDown();
  }

  eng::Object* Build(const std::string& pack, const std::string& tpl) {
    const auto text = eng::packs().read(pack, tpl, eng::AssetKind::Template);
    return text ? eng::instantiateText(*text, canvas, pack + "/" + tpl) : nullptr;
  }

  // Shows `text` in `label` and says how it overflows, or "" when it fits.
  static std::string Overflow(eng::Text& label, const std::string& text) {
    label.setText(text);
    return Measure(label);
  }
  // How the label's present text overflows, or "" when it fits.
  static std::string Measure(eng::Text& label) {
    eng::Object* o = label.object();
    if (auto* pill = o->parent() ? o->parent()->getComponent<eng::FitToText>() : nullptr) {
      pill->fit();
      if (pill->maxWidth > 0 && pill->object()->rectSize().x > pill->maxWidth + 0.5f)
        return "its pill grows past its widest size";
    }
    const eng::Vec2 box = o->rectSize(), size = label.preferredSize();
    const float outline = 2 * label.outlineWidth();
    const float w = label.wrap() ? size.x : size.x + outline;
    if (w <= box.x + 2 && size.y + outline <= box.y + 0.5f) return "";
    return "needs " + std::to_string(int(w)) + " x " + std::to_string(int(size.y + outline)) + " in a box of " +
           std::to_string(int(box.x)) + " x " + std::to_string(int(box.y)) + " (font " +
           std::to_string(int(label.fittedFontSize())) + ")";
  }

  void Check(eng::Text& label, const std::string& where, int id, const std::string& prefix, const std::string& suffix,
             const std::string& count = "") {
    const auto row = texts.find(id);
    if (row == texts.end()) return problems.push_back(where + ": text " + std::to_string(id) + " is not in the table");
    for (const auto& [language, text] : row->second) {
      if (std::string why = Overflow(label, prefix + WithCount(text, count) + suffix); !why.empty())
        problems.push_back(where + " " + std::to_string(id) + " " + language + " \"" + text + "\": " + why);
      // Best fit's quick search lands where trying every size would.
      if (label.bestFit() && !label.text().empty()) {
        const float slow = ::test::ExhaustiveFitSize(*eng::ui::activeRenderer(), label);
        if (label.fittedFontSize() != slow)
          problems.push_back(where + " " + std::to_string(id) + " " + language + " \"" + text + "\": fitted at " +
                             std::to_string(label.fittedFontSize()) + ", the largest size that fits is " +
                             std::to_string(slow));
      }
    }
  }

  static std::string WithCount(std::string text, const std::string& count) {
    if (const auto at = text.find("{0}"); !count.empty() && at != std::string::npos) text.replace(at, 3, count);
    return text;
  }

  nlohmann::json Table(const char* name) {
    const auto text = eng::packs().read(Constant::BUNDLE_CONFIG, name, eng::AssetKind::Text);
    return text ? nlohmann::json::parse(*text) : nlohmann::json::array();
  }

  eng::Display display;
  eng::Object* canvas = nullptr;
  Texts texts;
  std::vector<std::string> problems;
};

TEST_F(TextFit, EveryLanguageTextFitsTheLabelsThatNameIt) {
  int labels = 0;
  for (const std::string& pack : MountBuiltPacks()) {
    if (pack == "effect") continue;  // effects draw fixed words, not the table's texts
    for (const std::string& tpl : eng::packs().list(pack, eng::AssetKind::Template)) {
      eng::Object* root = Build(pack, tpl);
      if (!root) continue;
      std::vector<LanguageText*> named;
      root->getComponentsInChildren<LanguageText>(named, true);
      for (LanguageText* lt : named)
        if (auto* label = lt->object()->getComponent<eng::Text>()) {
          ++labels;
          Check(*label, pack + "/" + tpl + " " + lt->object()->name(), lt->m_id, "", "");
        }
      eng::Object::destroy(root);
      eng::scene().sweep();
    }
  }
  EXPECT_GT(labels, 30) << "the templates' named labels were not found";
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(TextFit, EveryLanguageTextFitsTheLabelsTheCodeFills) {
  for (const CodeLabel& c : CodeLabels()) {
    eng::Object* root = Build(c.pack, c.tpl);
    ASSERT_NE(root, nullptr) << c.pack << "/" << c.tpl;
    eng::Object* o = root->find(c.label);
    eng::Text* label = o ? o->getComponent<eng::Text>() : nullptr;
    ASSERT_NE(label, nullptr) << c.pack << "/" << c.tpl << " " << c.label;
    for (int id : c.ids) Check(*label, std::string(c.tpl) + " " + c.label, id, c.prefix, c.suffix, c.count);
    eng::Object::destroy(root);
    eng::scene().sweep();
  }
  // The language switch names each offered language in that language.
  const std::vector<CodeLabel> switches = {
      {"welcome", "LobbyCenter", "SettingPanel/Panel/LanguageRow/btnLanguage/Name", {}},
      {"common", "WndSetting", "Panel/LanguageRow/btnLanguage/Name", {}},
      {"gamepad", "GamePad", "Pause/Panel/LanguageRow/m_language/Name", {}},
  };
  for (const CodeLabel& c : switches) {
    eng::Object* root = Build(c.pack, c.tpl);
    ASSERT_NE(root, nullptr) << c.pack << "/" << c.tpl;
    eng::Object* o = root->find(c.label);
    eng::Text* label = o ? o->getComponent<eng::Text>() : nullptr;
    ASSERT_NE(label, nullptr) << c.pack << "/" << c.tpl << " " << c.label;
    for (SelectLanguage language : LanguageManager::OfferedLanguages())
      if (std::string why = Overflow(*label, LanguageManager::NativeName(language)); !why.empty())
        problems.push_back(std::string(c.tpl) + " " + c.label + " \"" + LanguageManager::NativeName(language) + "\": " + why);
    eng::Object::destroy(root);
    eng::scene().sweep();
  }
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// A label beside a button in the same row must keep clear of it: a long text laid out in
// a box that runs under the button ends up against (or under) it.
TEST_F(TextFit, LabelsKeepClearOfTheButtonsBesideThem) {
  auto box = [](const eng::Object& o) {
    eng::Vec2 c[4];
    o.worldCorners(c);
    return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};  // left, bottom, right, top
  };
  for (const std::string& pack : MountBuiltPacks()) {
    if (pack == "effect") continue;
    for (const std::string& tpl : eng::packs().list(pack, eng::AssetKind::Template)) {
      eng::Object* root = Build(pack, tpl);
      if (!root) continue;
      std::vector<eng::Text*> labels;
      root->getComponentsInChildren<eng::Text>(labels, true);
      for (eng::Text* label : labels) {
        eng::Object* o = label->object();
        if (!o->parent()) continue;
        const auto a = box(*o);
        for (std::size_t i = 0; i < o->parent()->childCount(); ++i) {
          eng::Object* other = o->parent()->child(i);
          if (other == o || !other->getComponent<eng::Button>()) continue;
          const auto b = box(*other);
          const float across = std::min(a[2], b[2]) - std::max(a[0], b[0]);
          const float up = std::min(a[3], b[3]) - std::max(a[1], b[1]);
          if (across > 1 && up > 1)
            problems.push_back(pack + "/" + tpl + " " + o->parent()->name() + "/" + o->name() + " runs " +
                               std::to_string(int(across)) + " units under its neighbour " + other->name());
        }
      }
      eng::Object::destroy(root);
      eng::scene().sweep();
    }
  }
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// The shop's offers show numbers, not table texts: the price on the buy button and the
// count of each entry of the offer's drop, for every offer the shelf can show.
TEST_F(TextFit, EveryShopOfferFitsItsTile) {
  std::map<int, std::vector<int>> drops;  // drop id -> entry counts
  for (const auto& row : Table("Drop"))
    for (const auto& entry : row["Content"]) drops[row["ID"].get<int>()].push_back(entry["num"].get<int>());
  int offers = 0;
  for (const auto& row : Table("Shop")) {
    if (row["Shelf"].get<int>() != 1) continue;
    ++offers;
    const bool small = row["Templet"].get<int>() == int(ShopTemplete::SMLL_WOOD);
    eng::Object* root = Build("shop", small ? "shopitem_small" : "shopitem_big");
    ASSERT_NE(root, nullptr);
    const std::string where = std::string(small ? "shopitem_small" : "shopitem_big") + " of offer " +
                              std::to_string(row["ID"].get<int>());
    auto show = [&](const char* path, const std::string& value) {
      eng::Object* o = root->find(path);
      eng::Text* label = o ? o->getComponent<eng::Text>() : nullptr;
      if (!label) return problems.push_back(where + ": no label " + path);
      if (std::string why = Overflow(*label, value); !why.empty())
        problems.push_back(where + " " + path + " \"" + value + "\": " + why);
    };
    show("btnBuy/textPrice", ShopPriceText(row["Price"].get<float>()));
    const std::vector<int>& counts = drops[row["Content"].get<int>()];
    if (small && !counts.empty()) show("textNum", std::to_string(counts.front()));
    for (std::size_t i = 0; !small && i < counts.size(); ++i)
      show(("rootElement/Element" + std::to_string(i) + "/bg/num").c_str(), std::to_string(counts[i]));
    eng::Object::destroy(root);
    eng::scene().sweep();
  }
  EXPECT_GT(offers, 3) << "the shop table's shelf offers were not found";
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// The bubble takes its height from its text (after the delays of ShowTips); a text too
// long for it would push the bubble over what it points at.
TEST_F(TextFit, EveryTutorialTextFitsItsBubble) {
  eng::Object* root = Build("guide", "guidelayer");
  ASSERT_NE(root, nullptr);
  GuideUI* ui = root->getComponent<GuideUI>();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->tipText.get() && ui->tipCase.get());
  std::vector<int> ids{GuideFirstStage::kGoalsText, GuideFirstStage::kLinkText, GuideFirstStage::kDoneText};
  for (int stage = 1; const GuideStageScript* s = GuideScriptFor(stage); ++stage) ids.insert(ids.end(), s->texts.begin(), s->texts.end());
  ASSERT_EQ(ids.size(), 24u);
  const int frames = int((GuideUI::kTipDelay + GuideUI::kTipSizeDelay) * 60) + 3;
  for (int id : ids) {
    const auto row = texts.find(id);
    if (row == texts.end()) {
      problems.push_back("text " + std::to_string(id) + " is not in the table");
      continue;
    }
    for (const auto& [language, text] : row->second) {
      ui->ShowTips(text, {0, 0});
      Step(frames);
      eng::Text& label = *ui->tipText.get();
      const std::string where = "guidelayer bubble " + std::to_string(id) + " " + language + " \"" + text + "\": ";
      if (label.text() != text) {
        problems.push_back(where + "not shown");
        continue;
      }
      if (std::string why = Measure(label); !why.empty()) problems.push_back(where + why);
      const float height = ui->tipCase.get()->rectSize().y;
      if (height > GuideUI::kTipTallest + 0.5f)
        problems.push_back(where + "the bubble grows to " + std::to_string(int(height)) + ", past its tallest " +
                           std::to_string(int(GuideUI::kTipTallest)));
    }
  }
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

}  // namespace
