// MainUI: the lobby's main controller (a component of the lobby, not a window): the start
// button, the level and gold labels, the settings panel and the level map. The lobby's
// template leaves m_CoinText unset: its gold counter is a GoldCpt (shop_windows.hpp).
//
//   Start (m_startBattle, object "btnStartGame"): opens "wndstart" for the saved current
//     level with 0 stars.
//   Level map (m_level): shows the LevelPanel; the level-map report is sent at most once
//     a second (unscaled game clock).
//   Settings (m_setting): sound 1, shows the settings panel m_gameSetting (a GamePause
//     with only its switches and close button).
//   Add gold (m_addGold, a development button shown in developer mode only): logs "点击金币增加按钮", adds 10000 gold.
// The four buttons are bound (sound 2 first) one frame after the lobby starts, through
// the lobby window's click binding, so they replace any earlier binding of the same
// buttons. Listens on the interface bus from creation to destruction: OpenWelcomeUI ->
// Show (lobby music 15, labels), OnClickLevel -> Hide, ON_ITEM_CHANGE -> RefreshUI.
// Not supported: a MainUI outside a window (its buttons stay unbound).
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/routine.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng
class GamePause;
class LevelPanel;

class MainUI : public eng::Component {
 public:
  static constexpr double kLevelPanelReportSeconds = 1.0;

  eng::Weak<eng::Button> m_startBattle, m_setting, m_addGold, m_level;
  eng::Weak<eng::Text> m_LevelText, m_CoinText, m_StartText;
  eng::Weak<GamePause> m_gameSetting;  // the settings panel (music and sound switches)
  eng::Weak<LevelPanel> m_levelPanel;
  eng::Weak<eng::Object> m_BattleUI;
  double m_levelPanelClick = -1e9;  // unscaled clock seconds of the last level-map report

  static void describe(eng::FieldList<MainUI>& f);

  void Show();
  void Hide();
  void RefreshUI();
  void ClickStartButton();
  void ClickSettingButton();
  void ClickAddGoldButton();
  void ClickLevelButton();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Routine BindButtons();
  void ShowCounts();
  void Listen(bool add);
};

// Saved current level and gold: what the lobby's labels show.
int LobbyCurrentLevel();
int LobbyGold();
