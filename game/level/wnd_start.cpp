/*
 * Fills the level start panel from its Start_Param and starts the chosen level. OnInitData copies
 * the parameter, then drives ShowLevel, ShowStars and ShowGoals; goals and moves are read from the
 * map file that KnownMap picks. The copy in levelParam is what the play button later hands to
 * StartLevel, so it has to be set before play is tapped.
 */
#include "game/level/wnd_start.hpp"

#include <string>

#include "eng/core/log.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/text.hpp"
#include "game/config/tile_map_config.hpp"
#include "game/core/event_ids.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_goal.hpp"
#include "game/level/item_manager.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/ui/ui_manager.hpp"

void WndStart::describe(eng::FieldList<WndStart>& f) {
  f.inherit<BaseUI>()
      .field("btn_Play", &WndStart::btn_Play)
      .field("btn_Close", &WndStart::btn_Close)
      .field("txt_level", &WndStart::txt_level)
      .field("stars", &WndStart::stars)
      .field("txt_moves", &WndStart::txt_moves)
      .field("goals", &WndStart::goals);
}

namespace {
// The map the level will be played on when that is known before it starts; 0 otherwise.
int KnownMap(int level) {
  // With nothing stored, level 12 gives map 12 if LevelCount is at least 12 and that file exists.
  // A stored id whose file is missing falls through to the same test.
  const int stored = DataManager::instance().levelInfo.QueryLevelMapId(level);
  if (stored > 0 && MapFileExists(stored)) return stored;
  if (level <= GameController::instance().LevelCount && MapFileExists(level)) return level;
  return 0;
}
}  // namespace

void WndStart::OnInitData(const Dat_UI_Param* param) {
  const Start_Param* p = param ? param->Object<Start_Param>() : nullptr;
  if (!p) {
    eng::log::error("wndstart opened without a Start_Param");
    return;
  }
  levelParam = *p;
  ShowLevel(levelParam.level);
  ShowStars(levelParam.count);
  ShowGoals(levelParam.level);
}

void WndStart::OnInitView() {
  AddClick(btn_Close.get(), [this] { Close(); }, 1005);
  AddClick(btn_Play.get(), [this] { StartGame(); }, 1005);
}

void WndStart::ShowLevel(int level) {
  if (eng::Text* t = txt_level.get()) t->setText("LEVEL " + std::to_string(level));
}

void WndStart::ShowStars(int count) {
  for (int i = 0; i < count && i < int(stars.size()); ++i)
    if (eng::Object* s = stars[i].get()) s->setActive(true);
}

void WndStart::ShowGoals(int level) {
  const int map = KnownMap(level);
  // Map 0 leaves an empty LevelFile, which ends as an empty goal list and "?" for the moves.
  const LevelFile file = map > 0 ? LoadMapConfig(map) : LevelFile{};
  const std::vector<TileMapConfig_Goal> list = file.config ? DistinctGoals(*file.config, map) : std::vector<TileMapConfig_Goal>{};
  if (eng::Text* t = txt_moves.get()) t->setText(file.config ? std::to_string(file.config->limit.condition) : "?");
  for (std::size_t i = 0; i < goals.size(); ++i) {
    Item_Goal* slot = goals[i].get();
    if (!slot) continue;
    // Each slot is switched both ways, so refilling the panel leaves no old goal visible; goals
    // beyond the last slot are dropped.
    slot->object()->setActive(i < list.size());
    if (i < list.size()) slot->SetGoal(list[i].category, list[i].tileType, list[i].count, true);
  }
}

void WndStart::Close() {
  AudioManager::instance().PlaySound(1);
  ItemManager::instance().HelpID().clear();
  UIManager::instance().RemoveUI("wndstart");
}

void WndStart::StartGame() { StartLevel(levelParam.level); }

// Takes the level by value, because removing the panel may destroy the levelParam it came from.
// Scene and panel are removed before the events, so that listeners to StartNewGame do not start a
// level underneath them.
void WndStart::StartLevel(int level) {
  UIManager& ui = UIManager::instance();
  ui.RemoveCurScene();
  ui.RemoveUI("wndstart");
  ui.UIevents.NotifyEvent(UIEventID::OnClickLevel);
  ui.UIevents.NotifyEvent(UIEventID::StartNewGame, level);
}
