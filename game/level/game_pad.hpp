// GamePad: the in-game screen. It hosts the board (its four parents go to the board
// managers when it is created), shows moves, level, score bar with star markers, goal
// counters and booster buttons, and holds the pause, win, lose and last-chance panels and
// the flying-image layer. It reacts only to interface events and starts each level.
//
//   UIEventID::StartNewGame(level): Show (music 16), GC_StartGame(level), 0.04 s later the
//     booster buttons get items "1".."4".
//   RefreshScore(n): the bar jumps to n / top threshold; the shown number counts up by 1
//     per frame from what it shows now (a new score stops the old count-up); markers light
//     at once. 0 resets bar, number and markers at once.
//   UpdateStarLimit(thresholds): marker i takes threshold i and sits at
//     threshold / top x 91 units along the track (x m_barUnits); the top marker keeps its
//     layout place; markers without a threshold are hidden. Thresholds close together
//     would stack their markers: a marker keeps at least m_starGap from the next one up,
//     moving down the bar (never below its start) so that each stays readable.
//   PlayUITween(record): goal flights (GAME2GOAL, PREVIEW2GOAL) fly to the first matching
//     counter (nothing without one, nothing once the level is over); others go to TweenUI.
//   OpenWelcomeUI: Hide (the screen deactivates and the lobby "welcome" opens).
//   ShowWinPanel, ShowLosePanel, ShowLastChance: the pause panel closes, the panel opens.
// Only one GamePad lives at a time: a second one destroys itself when created.
//   BuyItem(item id): the direct purchase panel (m_buyItem) offers one of that item.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/routine.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/level/game_controller.hpp"
#include "game/presentation/tween_params.hpp"

class BaseTile;
class BuyItem;
class GamePause;
class GoalPreview;
class Item_Goal;
class Item_Goods;
class LastChance;
class LoseSettlement;
class SliderStar;
class TweenUI;
class WinSettlement;

class GamePad : public eng::Component {
 public:
  static GamePad* Instace();  // the live instance, or null

  eng::Weak<eng::Object> tileParent, mapParent, linkEffectParent, specialTileParent;
  eng::Weak<eng::Text> lab_Step, lab_Score, lab_Level;
  std::vector<eng::Weak<Item_Goods>> goods;
  std::vector<eng::Weak<Item_Goal>> m_goals;
  eng::Weak<GamePause> m_gamePause;
  eng::Weak<BuyItem> m_buyItem;
  eng::Weak<eng::Button> m_btnGamePause;
  eng::Weak<WinSettlement> m_win;
  eng::Weak<LoseSettlement> m_lose;
  eng::Weak<LastChance> m_lastchance;
  eng::Weak<GoalPreview> goalPreview;
  eng::Weak<TweenUI> m_tweenUI;
  eng::Weak<eng::Image> m_scoreSlider;  // filled image, 0..1
  std::vector<eng::Weak<SliderStar>> m_sliderStar;
  float m_barUnits = 1;  // layout units per unit of the 91-unit star track
  float m_starGap = 0;   // least distance between two markers' centres, layout units

  std::uint32_t m_totalScore = 0;
  std::uint32_t m_preScore = 0;  // the score shown

  static void describe(eng::FieldList<GamePad>& f);

  void Show();
  void Hide();
  void StartNewGame(int level);
  void SetGameGoal(std::vector<GoalTriple> goals);
  void UpdateGameGoalInfo(int category, int tileType, int count);
  void RefreshScore(std::uint32_t changeTo);
  void UpdateStarLimit(std::vector<std::uint32_t> starLimit);
  void SpreadStars();  // keeps the markers m_starGap apart
  void PlayUITween(const Dat_TweenBaseParam& param);
  void ShowScoreEffect(float x, float y, float z);
  bool CheckGoalisContainTile(const BaseTile* tile) const;
  eng::Object* GetSpecTileParent() const { return specialTileParent.get(); }
  eng::Object* TweenUIObj() const;
  eng::Vec2 LabStepPos() const;
  bool ScoreCounting() const { return m_counting; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void Listen(bool add);
  void OnPausePressed();
  void RefreshItemCount();
  void SetStep(std::string text);
  void SetLevel(int level);
  void ClosePause();
  void ShowWin();
  void ShowWinResult();
  void ShowLose();
  void ShowLastChance();
  void OpenBuyItem(std::string itemId);
  void GameTileFly(const Dat_TileTweenParam& param);
  Item_Goal* FindGoal(int category, int tileType) const;
  eng::Routine FillGoodsLater();
  eng::Routine CountScore(std::uint32_t target);

  bool m_counting = false;
  eng::RoutineHandle m_countUp;
  bool m_live = false;
};
