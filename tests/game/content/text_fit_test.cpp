// Every text of the Language table, in every language, drawn in the label that shows it,
// must fit that label's box: labels that name their text (LanguageText) in the built
// templates, and the labels the code fills (toasts, tips, the purchase windows, the
// booster tip, the HUD's level title). Pills sized to their text must stay within their
// widest size. Labels are laid out by the real renderer (headless) with their own style.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "built_packs.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/core/template.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/fit_to_text.hpp"
#include "eng/ui/text.hpp"
#include "eng/ui/ui_behaviour.hpp"
#include "game/app/game_components.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/config/language_widgets.hpp"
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

  void Check(eng::Text& label, const std::string& where, int id, const std::string& prefix, const std::string& suffix) {
    const auto row = texts.find(id);
    if (row == texts.end()) return problems.push_back(where + ": text " + std::to_string(id) + " is not in the table");
    for (const auto& [language, text] : row->second)
      if (std::string why = Overflow(label, prefix + text + suffix); !why.empty())
        problems.push_back(where + " " + std::to_string(id) + " " + language + " \"" + text + "\": " + why);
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
    for (int id : c.ids) Check(*label, std::string(c.tpl) + " " + c.label, id, c.prefix, c.suffix);
    eng::Object::destroy(root);
    eng::scene().sweep();
  }
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

}  // namespace
