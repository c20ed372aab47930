// Revives, restart, next level, progress records and the level analytics.
#include <cmath>

#include "eng/core/log.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/core/saturating.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/game_utility.hpp"
#include "game/data/record_limits.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/level_links.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
constexpr float kAddStepInterval = 0.1f;

// A key without a row counts as 0, so a missing pass reward grants nothing.
int ConstantOr0(const std::string& key) {
  const TConstant* row = ConfigManager::instance().Constants.find(key);
  return row ? row->Value : 0;
}
int ReviveCost() { return ConstantOr0(Constant::REVIVAL_COIN); }
}  // namespace

// ---- revive ----

void GameController::AddStep(bool isDeduck) {
  // Only an attempt that ended with no moves left can be revived. Clearing isOver below makes a
  // second call return here, so one revive is not charged twice.
  if (Step != 0 || !isOver) return;
  if (isDeduck) {
    const int cost = ReviveCost();
    ItemManager::instance().DelItem(Constant::ITEM_GOLD, cost, "Revive");
    PackageData record;
    AddPackageNumById(Constant::ITEM_GOLD, cost, record);
    AnalyticsPackage("Revive", "Package_Reduce", record);
  }
  data.ReviveNum += 1;
  isOver = false;
  // Keeps the board held through the isBoardHeld link although isOver is already false; IAddStep
  // lifts it.
  m_reviving = true;
}

void GameController::StartAddStep() {
  // One revive, one set of moves: nothing granted (or the grant already landing) adds none.
  if (!m_reviving || m_addStep.running()) return;
  m_addStep = startRoutine(IAddStep());
}

// Each move is added before its wait, so with a REVIVAL_STEP of 5 the moves land at 0, 0.1, 0.2,
// 0.3 and 0.4 s and the hold ends at 0.5 s. A stopped routine never reaches its last line, which
// is why StartGame and LeaveLevel clear m_reviving themselves.
eng::Routine GameController::IAddStep() {
  for (int i = 0; i < Constant::REVIVAL_STEP; ++i) {
    Step += 1;
    RaiseLimit();
    co_await eng::waitSeconds(kAddStepInterval);
  }
  m_reviving = false;
}

// ---- restart, progress ----

void GameController::Restart() {
  // Has to come before StartGame, which sets Star back to 0.
  DataManager::instance().StoreLevelStars(Level, m_mapId, Star);
  events.NotifyEvent(ManagerEventID::TM_ClearTileMap);
  events.NotifyEvent(ManagerEventID::MM_ClearSpMap);
  // Level_Retry reports the goal total and move limit with every other counter at zero; StartGame
  // then resets the whole struct again.
  const int targetNum = data.TargetNum, moveCount = data.MoveCount;
  data = LevelPlayStats{};
  data.TargetNum = targetNum;
  data.MoveCount = moveCount;
  SendGameData("Level_Retry");
  StartGame(Level);
}

void GameController::UpdatePassLevel() {
  DataManager::instance().StoreLevelStars(Level, m_mapId, Star);
  LevelInfo& levels = DataManager::instance().levelInfo;
  // Only a win on the furthest level moves progress. With 12 stored, winning 12 stores 13; a
  // repeated call finds 12 != 13 and changes nothing, so RecordWin and NextLevel can both call
  // this. The sum is capped at kMaxLevel.
  if (Level == levels.Level()) levels.Level(AddSaturated(Level, 1, 1, record_limits::kMaxLevel));
}

// Everything the win earns, in one change of the records: a stop on the win screen keeps
// the win and pays its gold once.
void GameController::RecordWin() {
  DataManager::SaveTogether together = DataManager::instance().Together();
  // From here on AddScore stores stars that late points still earn.
  m_won = true;
  m_winStarsGained = 0;
  // Must precede UpdatePassLevel, which stores the same stars: run second, it would find the total
  // already raised and count a gain of 0.
  StoreWonStars();
  UpdatePassLevel();
  const int reward = ConstantOr0(Constant::PASS_REWARD);
  if (reward <= 0) return;
  if (ItemManager::HasInstance())
    ItemManager::instance().GrantItems(GrantSource::Level, {{Constant::ITEM_GOLD, reward, nullptr}}, "LevelPass");
  else
    DataManager::instance().Grant(GrantSource::Level, "LevelPass", {{Constant::ITEM_GOLD, reward}});
}

// The gain is measured on the player's total, not taken from Star. A total going from 40 to 42
// adds 2 to the meter and to m_winStarsGained; a later call that reaches 43 adds 1 more.
void GameController::StoreWonStars() {
  PlayerInfo& player = DataManager::instance().playerInfo;
  const int before = player.StarCount();
  DataManager::instance().StoreLevelStars(Level, m_mapId, Star);
  const int gained = player.StarCount() - before;
  m_winStarsGained += gained;
  if (gained > 0) AddSaveStar(gained);  // on the meter in the same write as the total
}

void GameController::NextLevel() {
  UpdatePassLevel();
  // Read after the update and not derived from Level: finishing a replay of level 5 with 12 stored
  // starts level 12.
  const int next = DataManager::instance().levelInfo.Level();
  events.NotifyEvent(ManagerEventID::TM_ClearTileMap);
  events.NotifyEvent(ManagerEventID::MM_ClearSpMap);
  StartGame(next);
}

// Over, so the back-to-game advert, the pause and the boosters know the level is gone.
void GameController::LeaveLevel() {
  isOver = true;
  isCanRevive = true;
  // Otherwise lateUpdate could still declare the loss, and raise its panel, after the player has
  // left.
  m_endAwaitsReports = false;
  m_reviving = false;
  m_addStep.stop();
}

// Raised with the lose panel; it passes 0 whatever Star the attempt had reached.
void GameController::RecordLevelStars() { DataManager::instance().StoreLevelStars(Level, m_mapId, 0); }

// ---- analytics ----

void GameController::DoTrackLevel(LevelTrackState state) {
  Analytics& a = analytics();
  // Whole seconds since the last In event, so 2,700,000 microseconds give 2. The In case ignores
  // this value and sets the start time for the events that follow.
  const std::int64_t seconds = (GameUtility::NowMicroseconds() - m_onLevelStart) / 1000000;
  switch (state) {
    case LevelTrackState::In:
      a.TrackLevelIn(Level);
      m_onLevelStart = GameUtility::NowMicroseconds();
      break;
    case LevelTrackState::Win:
      if (Level == 6) a.GuideStep(9);
      if (Level == 1) a.GuideStep(5);
      a.TrackLevelWin(Level, seconds);
      SendGameData("Level_Win");
      a.TrackItemUse(Constant::ITEM_GOLD, GameItemOpType::Add, GameItemOpState::Win_Reward);
      break;
    // RunOutOfMoves reports this before offering the last chance, so an attempt that is revived
    // and then won sends both Level_Fail and Level_Win.
    case LevelTrackState::Failed:
      a.TrackLevelLose(Level, seconds);
      SendGameData("Level_Fail");
      break;
  }
}

// Duration comes from the play time link, not from m_onLevelStart, and drops the fraction: 12.9 s
// is sent as 12.
AnalyticsProps GameController::GameDataProps() const {
  const LevelPlayStats& d = data;
  return {{"Level_ID", Level},
          {"Maxlevel", DataManager::instance().levelInfo.EnterLevel()},
          {"Duration", static_cast<int>(std::trunc(GameDuration()))},
          {"TargetNum", d.TargetNum},
          {"NowTargetNum", d.NowTargetNum},
          {"MoveCount", d.MoveCount},
          {"NowMoveCount", d.NowMoveCount},
          {"UseProp1", d.UseProp1},
          {"UseProp2", d.UseProp2},
          {"UseProp3", d.UseProp3},
          {"UseProp4", d.UseProp4},
          {"Deadlock", d.Deadlock},
          {"UseBoosters1", d.UseBoosters1},
          {"UseBoosters2", d.UseBoosters2},
          {"UseBoosters3", d.UseBoosters3},
          {"MakeRow", d.MakeRow},
          {"MakeColumn", d.MakeColumn},
          {"MakeBomb", d.MakeBomb},
          {"ReviveNum", d.ReviveNum}};
}

void GameController::SendGameData(const std::string& gameState) { AnalyticsEvent(gameState, GameDataProps()); }
