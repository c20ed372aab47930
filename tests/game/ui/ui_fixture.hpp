// A window framework in code: the three layers with a mask button, window rows in the
// configuration, and templates built by functions instead of packs. Every window built
// here is a ProbeWindow (with one ProbePart) that writes its life-cycle calls to `journal`.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/ui/button.hpp"
#include "game/core/asset_access.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/sce_layer.hpp"
#include "game/ui/tip_layer.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/ui/wnd_layer.hpp"
#include "tests/game/support/scene_fixture.hpp"
#include "tests/game/support/table_fixture.hpp"

namespace uitest {

// Shared by all probes, in the order the calls happen, with entries such as "a:OnInitData(7)" or
// "a.part:OnHide". Being inline, it is one variable across all test files that include this
// header; SetUp empties it.
inline std::vector<std::string> journal;

// A null parameter gives "()", which keeps a window opened without a parameter apart from one
// opened with 0, written "(0)".
inline std::string ParamText(const Dat_UI_Param* p) { return p ? "(" + std::to_string(p->intValue) + ")" : "()"; }

class ProbePart : public ComponentUI {
 public:
  // Works before the part is tied to a window, giving "?.part" instead of following a null
  // pointer. An "a.part:OnInit" entry thus also shows that the window was set, with its row,
  // before OnInit ran.
  std::string Name() const { return m_BaseUI ? m_BaseUI->uiConfig.ID + ".part" : "?.part"; }
  void OnInit() override { journal.push_back(Name() + ":OnInit"); }
  void OnInitAsset() override { journal.push_back(Name() + ":OnInitAsset"); }
  void OnInitData(const Dat_UI_Param* p) override { journal.push_back(Name() + ":OnInitData" + ParamText(p)); }
  void OnInitView() override { journal.push_back(Name() + ":OnInitView"); }
  void OnInitEvent() override { journal.push_back(Name() + ":OnInitEvent"); }
  void OnActive() override { journal.push_back(Name() + ":OnActive"); }
  void OnHide() override { journal.push_back(Name() + ":OnHide"); }
  void OnRemove() override { journal.push_back(Name() + ":OnRemove"); }
};

// Entries start with uiConfig.ID, so they also show that the row was filled in before the first
// call. The window writes no OnInit entry, so that one appears for parts alone.
class ProbeWindow : public BaseUI {
 public:
  int state = 0;  // survives covering; a rebuilt window starts at 0
  void OnInitAsset() override { journal.push_back(uiConfig.ID + ":OnInitAsset"); }
  void OnInitData(const Dat_UI_Param* p) override { journal.push_back(uiConfig.ID + ":OnInitData" + ParamText(p)); }
  void OnInitView() override { journal.push_back(uiConfig.ID + ":OnInitView"); }
  void OnInitEvent() override { journal.push_back(uiConfig.ID + ":OnInitEvent"); }
  void OnActive() override { journal.push_back(uiConfig.ID + ":OnActive"); }
  void OnHide() override { journal.push_back(uiConfig.ID + ":OnHide"); }
  void OnRemove() override { journal.push_back(uiConfig.ID + ":OnRemove"); }
};

// Templates by name; pack loads and releases counted in order.
class CodeAssets : public AssetAccess {
 public:
  using Builder = std::function<eng::Object*(eng::Object* parent)>;
  // A test puts a builder here to replace the probe for one prefab name; names without a builder
  // get a ProbeTemplate.
  std::map<std::string, Builder> templates;  // prefab name -> builder
  // Calls are only written down, nothing is loaded, so tests can compare both the number and the
  // order of pack names.
  std::vector<std::string> loads, unloads;

  void LoadAssetBundle(const std::string& b) override { loads.push_back(b); }
  void UnLoadAssetBundle(const std::string& b) override { unloads.push_back(b); }
  // The pack name is ignored, and an unknown asset doesn't fail: it becomes a probe window. A test
  // of a missing widget therefore gets an object that lacks the widget, not a null one.
  eng::Object* LoadTemplate(const std::string&, const std::string& asset, eng::Object* parent) override {
    auto it = templates.find(asset);
    if (it != templates.end()) return it->second(parent);
    return ProbeTemplate(asset, parent);
  }
  std::vector<std::string> clips;  // audio clips every pack has
  // The pack is ignored here too, so a clip listed in `clips` is found whatever pack is asked for.
  bool HasAudioClip(const std::string&, const std::string& c) override {
    return std::find(clips.begin(), clips.end(), c) != clips.end();
  }
  std::string ReadAudioClip(const std::string&, const std::string&) override { return {}; }

  static eng::Object* ProbeTemplate(const std::string& name, eng::Object* parent) {
    eng::Object* root = eng::Object::create(name, parent);
    ProbeWindow* w = root->addComponent<ProbeWindow>();
    eng::Object* partObj = eng::Object::create("Part", root);
    // The part is listed before the template is handed back, so it is in place when the window's
    // life cycle starts and receives the calls along with the window.
    w->mComponents.push_back(partObj->addComponent<ProbePart>());
    return root;
  }
};

// Window rows: id -> (layer, pack, UIMask, Cache, UICanvas). Prefab = id.
inline std::string Row(const std::string& id, int type, int mask = 0, int cache = 0, int canvas = 0) {
  // The id is pasted into the JSON without escaping, so it must not contain quotes or backslashes.
  // It also names the pack: "a" gives "pack_a", the name that tests look for in `loads`.
  return "{\"ID\": \"" + id + "\", \"Type\": " + std::to_string(type) + ", \"AssetBundle\": \"pack_" + id +
         "\", \"Prefab\": \"" + id + "\", \"UIMask\": " + std::to_string(mask) + ", \"Cache\": " +
         std::to_string(cache) + ", \"UICanvas\": " + std::to_string(canvas) + "}";
}

// Builds UIRoot with a scene, a window and a tip layer and hands them to the UIManager singleton.
// The layers, the journal and the assets are fresh for each test, which matters because the
// manager itself outlives them.
class UiTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    journal.clear();
    // The window rows and the asset access have to be in place before a test opens its first
    // window, since opening reads the row and then loads the pack and the template.
    ASSERT_TRUE(LoadTables({{"UIConfig", WindowRows()}}));
    SetAssetAccess(&assets);
    root = eng::Object::create("UIRoot");
    eng::Object* sceObj = eng::Object::create("SceneLayer", root);
    uiCanvas = eng::Object::create("UICanvas", sceObj);
    gameCanvas = eng::Object::create("GameCanvas", sceObj);
    sce = sceObj->addComponent<SceLayer>();
    sce->mUICanvas = uiCanvas;
    sce->mGameCanvas = gameCanvas;
    eng::Object* wndObj = eng::Object::create("WndLayer", root);
    {
      eng::Scene::WakeBatch batch;  // the mask is wired before the layer's Init, as in a template
      wnd = wndObj->addComponent<WndLayer>();
      mask = eng::Object::create("Mask", wndObj)->addComponent<eng::Button>();
      // The mask starts hidden, as no window is open yet; the window layer shows it with the first
      // one.
      mask->object()->setActive(false);
      wnd->mMask = mask;
    }
    tip = eng::Object::create("TipLayer", root)->addComponent<TipLayer>();
    UIManager::instance().InitUI(sce, wnd, tip);
  }
  void TearDown() override {
    // The scene goes first, while the asset access is still set, because windows that are removed
    // release their packs through it. Clearing the pointer afterwards keeps it from outliving
    // `assets`, a member of this fixture.
    SceneTest::TearDown();
    SetAssetAccess(nullptr);
  }

  static std::string WindowRows() {
    // Type 1 is a scene, 2 a window and 3 a tip. Three rows differ in one flag: "locked" has
    // UIMask 1, "lobby" is cached and "board" goes on the other canvas.
    return "[" + Row("a", 2) + "," + Row("b", 2) + "," + Row("c", 2) + "," + Row("locked", 2, 1) + "," +
           Row("lobby", 1, 0, 1) + "," + Row("level", 1) + "," + Row("board", 1, 0, 0, 1) + "," + Row("overlay", 3) + "," + Row("toast", 3) + "]";
  }
  UIManager& ui() { return UIManager::instance(); }
  // The unchecked cast is valid as long as the windows opened derive from ProbeWindow; a test's
  // own builder for a window has to keep to that. With no window open the result is null.
  ProbeWindow* Active() const { return static_cast<ProbeWindow*>(wnd->mActiveWnd.get()); }
  std::vector<std::string> Hidden() const {
    std::vector<std::string> ids;
    // The layer's references can turn null when a window is destroyed; "<dead>" makes such an
    // entry show up in a comparison instead of crashing the test.
    for (auto& w : wnd->mHideWnds) ids.push_back(w ? w->uiConfig.ID : "<dead>");
    return ids;
  }
  // Entries of `journal` since the mark, then a new mark.
  std::vector<std::string> Since() {
    // The mark is an index into `journal`, so the journal may only grow within a test: clearing it
    // midway would leave the mark past its end. Tests call this once without using the result to
    // skip the entries of their preparation.
    std::vector<std::string> out(journal.begin() + mark_, journal.end());
    mark_ = journal.size();
    return out;
  }

  CodeAssets assets;
  eng::Object* root = nullptr;
  eng::Object* uiCanvas = nullptr;
  eng::Object* gameCanvas = nullptr;
  SceLayer* sce = nullptr;
  WndLayer* wnd = nullptr;
  TipLayer* tip = nullptr;
  eng::Button* mask = nullptr;

 private:
  std::size_t mark_ = 0;
};

}  // namespace uitest
