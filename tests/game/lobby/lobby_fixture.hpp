// The lobby on the real window framework: the three layers on canvases that take pointer
// input, the real configuration tables and the real templates of the lobby, the start
// panel and the tips, saved data in a fresh directory, and an event system to press,
// drag and release as a finger would. Frames are the fixed 1/60 s step.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/event_system.hpp"
#include "eng/ui/raycaster.hpp"
#include "eng/ui/ui_components.hpp"
#include "eng/ui/ui_helpers.hpp"
#include "game/app/game_components.hpp"
#include "game/config/language_manager.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_manager.hpp"
#include "game/lobby/lobby_center.hpp"
#include "game/ui/tips_ui.hpp"
#include "tests/game/support/temp_dir.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace lobbytest {

inline std::string ReadSource(const std::string& rel) {
  std::ifstream in(std::string(LINKFALL_SOURCE_DIR) + "/" + rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LobbyTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    registerGameComponents();
    std::map<std::string, std::string> tables;
    for (const char* t : {"UIConfig", "Language", "Item", "Constant", "Audio"})
      tables[t] = ReadSource(std::string("assets/configs/") + t + ".json");
    ASSERT_TRUE(LoadTables(tables));
    for (auto [name, file] : std::map<std::string, std::string>{{"LobbyCenter", "welcome/LobbyCenter"},
                                                                 {"WndStart", "battle/WndStart"},
                                                                 {"item_prop", "battle/item_prop"},
                                                                 {"StartLevelUI", "battle/StartLevelUI"},
                                                                 {"WndSetting", "common/WndSetting"},
                                                                 {"WndChoseLevel", "welcome/WndChoseLevel"}}) {
      const std::string text = ReadSource("assets/" + file + ".tpl.json");
      ASSERT_FALSE(text.empty()) << file;
      assets.templates[name] = [text, file](eng::Object* parent) {
        return eng::instantiateText(text, parent, file + ".tpl.json");
      };
    }
    for (eng::Object* layer : {uiCanvas, wnd->object(), tip->object()}) {
      layer->setRectSize({1024, 1820});
      layer->addComponent<eng::Canvas>();
      layer->addComponent<eng::Raycaster>();
    }
    LanguageManager::instance().Init();
    DataManager::instance().Open(dir.str() + "/");
    ItemManager::instance().Init();
    GameController::instance().LevelCountDisplay = 12;
    tips = eng::instantiateText(ReadSource("assets/tips/Tips.tpl.json"), tip->object(), "tips/Tips.tpl.json")
               ->getComponent<TipsUI>();
  }

  // Opens the lobby as start-up does and lets its first frames run (menu, pager settle).
  LobbyCenter* OpenLobby() {
    ui().LoadUI("welcome");
    Step(40);
    return Lobby();
  }
  LobbyCenter* Lobby() const { return dynamic_cast<LobbyCenter*>(sce->mCurSceneUI.get()); }
  eng::Object* Find(const std::string& path) const {
    LobbyCenter* lobby = Lobby();
    return lobby ? lobby->object()->find(path) : nullptr;
  }

  // ---- a finger ----
  void Press(eng::Vec2 at) { events.inject({eng::PointerInput::Down, 1, at, true}); }
  void MoveTo(eng::Vec2 at) { events.inject({eng::PointerInput::Move, 1, at, true}); }
  void Release(eng::Vec2 at) { events.inject({eng::PointerInput::Up, 1, at, true}); }
  // Down, frame, up, frame at the centre of the object, as a tap.
  void Tap(eng::Object* o) {
    ASSERT_NE(o, nullptr);
    const eng::Vec2 at = eng::rectCenterOnCanvas(o);
    Press(at);
    Step();
    Release(at);
    Step();
  }

  TempDir dir;
  eng::EventSystem events;
  TipsUI* tips = nullptr;
};

}  // namespace lobbytest
