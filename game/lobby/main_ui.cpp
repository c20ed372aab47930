/*
 * Keeps the main page's labels in step with the player's level and gold, and answers its buttons.
 * Labels are filled on waking and refreshed on item changes and on Show, while bus events show and
 * hide the whole object. Buttons are bound later, by a routine that start launches, which then
 * announces the first guide step and the login report.
 */
#include "game/lobby/main_ui.hpp"

#include <any>
#include <string>

#include "eng/core/clock.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/text.hpp"
#include "game/core/developer_mode.hpp"
#include "game/config/constant.hpp"
#include "game/core/event_buses.hpp"
#include "game/core/event_ids.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_pause.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/wnd_start.hpp"
#include "game/lobby/level_panel.hpp"
#include "game/lobby/lobby_tracking.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/ui/ui_manager.hpp"

int LobbyCurrentLevel() { return DataManager::instance().levelInfo.Level(); }
int LobbyGold() { return ItemManager::instance().GetItemNum("0"); }

namespace {
// Searches from the object itself upwards and returns the nearest window, or null when no ancestor
// carries one.
BaseUI* OwningWindow(eng::Object* o) {
  for (; o; o = o->parent())
    if (BaseUI* w = o->getComponent<BaseUI>()) return w;
  return nullptr;
}
void SetText(const eng::Weak<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->setText(text);
}
}  // namespace

void MainUI::describe(eng::FieldList<MainUI>& f) {
  f.field("m_startBattle", &MainUI::m_startBattle)
      .field("m_setting", &MainUI::m_setting)
      .field("m_addGold", &MainUI::m_addGold)
      .field("m_level", &MainUI::m_level)
      .field("m_LevelText", &MainUI::m_LevelText)
      .field("m_CoinText", &MainUI::m_CoinText)
      .field("m_StartText", &MainUI::m_StartText)
      .field("m_gameSetting", &MainUI::m_gameSetting)
      .field("m_levelPanel", &MainUI::m_levelPanel)
      .field("m_BattleUI", &MainUI::m_BattleUI);
}

void MainUI::awake() {
  RefreshUI();
  Listen(true);
}

// Unsubscribes on destruction and not in Hide: a hidden MainUI must still hear OpenWelcomeUI,
// whose handler makes it active again.
void MainUI::onDestroy() { Listen(false); }

void MainUI::Listen(bool add) {
  // Checked before instance() is used, as the manager may already be gone when this object is
  // destroyed.
  if (!UIManager::HasInstance()) return;
  UIEvent& bus = UIManager::instance().UIevents;
  if (add) {
    bus.AddEvent(UIEventID::OpenWelcomeUI, this, &MainUI::Show);
    bus.AddEvent(UIEventID::OnClickLevel, this, &MainUI::Hide);
    bus.AddEvent(UIEventID::ON_ITEM_CHANGE, this, &MainUI::RefreshUI);
  } else {
    bus.RemoveEvent(UIEventID::OpenWelcomeUI, this, &MainUI::Show);
    bus.RemoveEvent(UIEventID::OnClickLevel, this, &MainUI::Hide);
    bus.RemoveEvent(UIEventID::ON_ITEM_CHANGE, this, &MainUI::RefreshUI);
  }
}

void MainUI::start() {
  // The gold button grants 10000 gold per click, so it is shown in developer mode only.
  if (eng::Button* gold = m_addGold.get()) gold->object()->setActive(DeveloperMode());
  startRoutine(BindButtons());
}

eng::Routine MainUI::BindButtons() {
  // Waits until the frame's other set-up has run. MainPageUI binds the same start button, and the
  // binding made here has to come later to be the one that works.
  co_await eng::endOfFrame();
  // With no owning window no click is bound, but the counts, guide step and report below still
  // follow.
  if (BaseUI* window = OwningWindow(object())) {
    window->AddClick(m_startBattle.get(), [this] { ClickStartButton(); }, 2);
    window->AddClick(m_setting.get(), [this] { ClickSettingButton(); }, 2);
    window->AddClick(m_addGold.get(), [this] { ClickAddGoldButton(); }, 2);
    window->AddClick(m_level.get(), [this] { ClickLevelButton(); }, 2);
  }
  ShowCounts();
  // The guide step and login report go out at the end of the next frame, once the buttons are
  // bound and the counts shown.
  co_await eng::nextFrame();
  co_await eng::endOfFrame();
  GuideEvents().NotifyEvent(GuideEventID::GUIDE_STEP_1);
  Track(lobbyTracking().firstLogin);
}

void MainUI::ShowCounts() {
  SetText(m_LevelText, std::to_string(LobbyCurrentLevel()));
  SetText(m_CoinText, std::to_string(LobbyGold()));
}

// Unlike ShowCounts this also writes the start label: at level 12 it reads "Level 12" while
// m_LevelText reads "12".
void MainUI::RefreshUI() {
  SetText(m_StartText, "Level " + std::to_string(LobbyCurrentLevel()));
  SetText(m_LevelText, std::to_string(LobbyCurrentLevel()));
  SetText(m_CoinText, std::to_string(LobbyGold()));
}

// The start label follows too: a level won moves the current level on.
void MainUI::Show() {
  AudioManager::instance().PlayBg(15);
  // Refreshed before activation, so the page does not appear with labels from before the level was
  // played.
  RefreshUI();
  object()->setActive(true);
}

void MainUI::Hide() { object()->setActive(false); }

void MainUI::ClickStartButton() {
  // The window has to take the parameter out as exactly Start_Param, since std::any does not
  // convert between types.
  UIManager::instance().LoadUI("wndstart", Dat_UI_Param(std::any(Start_Param{LobbyCurrentLevel(), 0})));
  Track(lobbyTracking().startGame);
  GuideEvents().NotifyEvent(ManagerEventID::GUIDE_ClearTarget);
}

void MainUI::ClickSettingButton() {
  AudioManager::instance().PlaySound(1);
  if (GamePause* panel = m_gameSetting.get()) panel->Show();
}

void MainUI::ClickAddGoldButton() {
  eng::log::error("点击金币增加按钮");
  ItemManager::instance().AddItem(Constant::ITEM_GOLD, 10000, "GM");
}

void MainUI::ClickLevelButton() {
  const double now = eng::clock().unscaledTime();
  // Limits the report only; the map opens on every click. A skipped click leaves the stored time
  // alone, so steady tapping still reports once the interval has passed. Unscaled time keeps the
  // interval independent of the game's time scale.
  if (now - m_levelPanelClick > kLevelPanelReportSeconds) {
    m_levelPanelClick = now;
    Track(lobbyTracking().levelPanelClick);
  }
  if (LevelPanel* panel = m_levelPanel.get()) panel->Show();
}
