#include "game/automation/state_dump.hpp"

#include <nlohmann/json.hpp>

#include "game/automation/board_state.hpp"
#include "game/data/data_manager.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/sce_layer.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/ui/wnd_layer.hpp"

namespace {

Json WindowId(const eng::Weak<BaseUI>& w) {
  const BaseUI* ui = w.get();
  return ui ? Json(ui->uiConfig.ID) : Json(nullptr);
}

// A saved record as the file holds it (before scrambling).
template <class Holder>
Json SavedRecord(const Holder& holder) {
  return Json::parse(ToJsonText(holder.data));
}

}  // namespace

DumpSection DumpBoard() {
  DumpSection s;
  const std::string missing = BoardMissingReason();
  if (!missing.empty()) {
    s.missing.push_back(missing);
    return s;
  }
  s.fields["tiles"] = BoardTiles();
  s.missing.push_back("overlays not available yet");
  s.fields["selected"] = SelectedCells();
  s.fields["blocked"] = BoardBlocked();
  return s;
}

DumpSection DumpLevel() {
  DumpSection s;
  s.missing.push_back("level state not available yet");
  return s;
}

DumpSection DumpUi() {
  DumpSection s;
  SceLayer* scene = UIManager::HasInstance() ? UIManager::instance().Scene() : nullptr;
  WndLayer* windows = UIManager::HasInstance() ? UIManager::instance().Windows() : nullptr;
  if (!scene || !windows) {
    s.missing.push_back("window manager not available yet");
    return s;
  }
  s.fields["scene"] = WindowId(scene->mCurSceneUI);
  Json open = Json::array();
  for (const eng::Weak<BaseUI>& w : windows->mHideWnds)
    if (w.get()) open.push_back(WindowId(w));
  if (windows->mActiveWnd.get()) open.push_back(WindowId(windows->mActiveWnd));
  const Json active = open.empty() ? s.fields["scene"] : open.back();
  s.fields["windows"] = std::move(open);
  s.fields["active"] = active;
  s.missing.push_back("panels (win, lose, lastchance, pause) not available yet");
  return s;
}

DumpSection DumpData() {
  DumpSection s;
  if (!DataManager::HasInstance() || !DataManager::instance().fileService()) {
    s.missing.push_back("saved data not loaded");
    return s;
  }
  const DataManager& d = DataManager::instance();
  s.fields["player"] = SavedRecord(d.playerInfo);
  s.fields["items"] = SavedRecord(d.itemInfo);
  s.fields["levels"] = SavedRecord(d.levelInfo);
  s.fields["settings"] = SavedRecord(d.gameSetting);
  return s;
}
