// GameController: runs one level from start to end. It loads the level file, raises the
// events that build the board and fill the in-game screen, counts moves, score, stars and
// goals from what the board reports, decides win and loss, grants revives, and records
// stars and progress in the saved level information.
//
//   GameController::instance().Init();      // start-up step 4.11; handlers on GameEvents()
//   GameEvents().NotifyEvent(ManagerEventID::GC_StartGame, 12);
//   GameEvents().NotifyEvent(ManagerEventID::GC_AddScore, 40u);        // unsigned points
//   GameEvents().NotifyEvent(ManagerEventID::GC_GatherGoalItem, std::string("1_3"), 5);
//   GameEvents().NotifyEvent(ManagerEventID::GC_StepIn);
//
// Win: the moment the last goal count reaches 0 (ShowWinPanel); the move's later StepIn
// then only lowers Step. The win is stored in that frame (RecordWin): the level's stars
// (counted on the star total and the meter), the next level unlocked, the "pass_reward"
// gold granted for it (DataManager::Grant, label "LevelPass"); stars the rest of the win
// sequence adds to the score are stored as they are reached. The win screen's buttons
// only move on. Loss: StepIn bringing Step to 0 raises ShowLastChance once per
// attempt (isCanRevive), ShowLosePanel the next time. While goal reports of that move
// are still due (levelLinks().goalReportsDue: a bubble's late report, a duck's release)
// the level waits for them, over (IsOver, so it takes no input) but undecided: a report
// that meets the last goal wins, else the loss follows in the frame none is due.
// A revive (GC_Revival, then GC_RevivalStep) adds REVIVAL_STEP moves one every 0.1 s
// (scaled clock); GC_RevivalStep without a revive granted to this attempt, or a second
// one for the same revive, adds none.
// Stars: 3 at the largest threshold, else the highest threshold reached; never fall.
// The play time of an attempt is the wall-clock service's count (levelLinks().playTime),
// zeroed when the level starts.
// Map choice: the level's stored map, else the level itself up to LevelCount, else a
// random authored map (map_choice.hpp); a stored map without a level file is replaced
// by a new choice (logged). A level whose chosen file cannot be loaded does not start:
// the refusal is logged, the lobby opens again (OpenWelcomeUI) and a toast tells the
// player the level could not be opened.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "eng/core/routine.hpp"
#include "game/board/board_types.hpp"
#include "game/config/tile_map_config.hpp"
#include "game/core/event_buses.hpp"
#include "game/core/single_manager.hpp"
#include "game/services/analytics.hpp"

// Statistics of one attempt, reported with every level event.
struct LevelPlayStats {
  int UseProp1 = 0, UseProp2 = 0, UseProp3 = 0, UseProp4 = 0;  // delete one, clear colour, refresh one, reshuffle
  int Deadlock = 0;
  int UseBoosters1 = 0, UseBoosters2 = 0, UseBoosters3 = 0;
  int TargetNum = 0, NowTargetNum = 0;
  int MoveCount = 0, NowMoveCount = 0;
  int MakeRow = 0, MakeColumn = 0, MakeBomb = 0;
  int ReviveNum = 0;
};

// (category, tile type, count) of one goal, as SetGoal carries them.
using GoalTriple = std::tuple<int, int, int>;

class GameController : public SingleManager<GameController> {
 public:
  ManagerEvent& events;  // the board's bus (GameEvents())
  std::string TryUseThisItem;  // armed booster id, "" for none
  ItemSkill TryUseItemSkill = ItemSkill::None;
  LevelPlayStats data;
  int Step = 0;
  int Level = 0;
  std::uint32_t Score = 0;
  int Star = 0;
  std::vector<TileMapConfig_Goal> Goal;  // the level file's goals
  int LevelCount = 0, LevelCountDisplay = 0;
  std::array<float, 3> ParentOffset{};
  int LastCoinCount = 0;  // the win screen's running gold total

  GameController();
  void Init() override;      // constants, handlers, board links
  void OnRemove() override;  // removes the thirteen handlers

  bool IsOver() const { return isOver; }
  void IsOver(bool v) { isOver = v; }
  bool IsCanRevive() const { return isCanRevive; }
  void IsCanRevive(bool v) { isCanRevive = v; }
  int MapId() const { return m_mapId; }
  std::uint32_t TopStarScore() const { return m_topStarScoreLimit; }
  int GoalLeft(const std::string& key) const;  // -1 when the level has no such goal
  // Stars the won attempt added to the player's star total (0 before a win).
  int WinStarsGained() const { return m_winStarsGained; }
  const std::unordered_map<std::string, int>& Goals() const { return m_goal; }  // key -> remaining
  // A revive has been granted and its moves are still being added (GC_Revival until the
  // last of the REVIVAL_STEP moves lands). The board takes no move meanwhile.
  bool Reviving() const { return m_reviving; }
  // Which attempt is in play: every StartGame (a level start, a restart, the next level)
  // begins a new one. Work that lands later than it was started (a flying spark, a
  // timer) keeps the number it started under and does nothing once it differs.
  int Attempt() const { return m_attempt; }
  float GameDuration() const;  // seconds of this attempt

  // ---- handlers ----
  void StartGame(int level);
  void StepIn();
  void GatherGoalItem(std::string key, int count);
  void AddScore(std::uint32_t points);
  void AddStep(bool isDeduck);  // GC_Revival: true when paid with gold
  void StartAddStep();          // GC_RevivalStep: the added-moves sequence
  void Restart();
  void UpdatePassLevel();
  void NextLevel();
  void RecordLevelStars();
  // The player leaves the level unfinished (the pause panel's Home): it is over from now,
  // neither won nor lost, and nothing still under way (a revive's moves) lands on it.
  void LeaveLevel();
  void TryUseItem(std::string itemID);
  void ItemUsed();
  void ClearItemUseInfo();

  void UserCreateSkill(int skillId);  // 1 row, 2 column, else area
  void SendGameData(const std::string& gameState);
  void DoTrackLevel(LevelTrackState state);
  AnalyticsProps GameDataProps() const;  // the property set of SendGameData

 protected:
  void lateUpdate(float dt) override;  // after the frame's timers: decides an end that waited

 private:
  void RegisterHandlers(bool add);
  void ChooseMap(int level);
  bool LoadMapConfig();
  void LeaveUnopenedLevel(int level);
  void FillGoals(std::vector<GoalTriple>& triples);
  eng::Routine IAddStep();
  void RaiseLimit();
  void RunOutOfMoves();  // last chance once per attempt, else the lose screen
  void RecordWin();
  void StoreWonStars();

  std::unordered_map<std::string, int> m_goal;
  int m_mapId = 0;
  int m_preMapID = 0;
  TileMapConfig m_mapConfig;
  std::uint32_t m_topStarScoreLimit = 0;
  bool isOver = true;
  bool isCanRevive = true;
  bool m_reviving = false;
  int m_attempt = 0;
  bool m_endAwaitsReports = false;  // moves ran out while goal reports were due
  bool m_won = false;                // this attempt is won and stored
  int m_winStarsGained = 0;
  eng::RoutineHandle m_addStep;
  std::int64_t m_onLevelStart = 0;  // microseconds, UTC
};
