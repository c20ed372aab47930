// Set-up, level start, moves, goals, score and stars. Revives, restart, progress and
// analytics are in game_controller_flow.cpp; boosters in game_controller_items.cpp.
#include "game/level/game_controller.hpp"

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/core/random.hpp"
#include "game/board/board_links.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/config/map_choice.hpp"
#include "game/config/language_manager.hpp"
#include "game/core/saturating.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/game_utility.hpp"
#include "game/level/level_links.hpp"
#include "game/level/level_ui.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
// Language text of the toast for a level whose file cannot be loaded.
constexpr int kTextLevelUnavailable = 20043;

int ConstantOr0(const std::string& key) {
  const TConstant* row = ConfigManager::instance().Constants.find(key);
  return row ? row->Value : 0;
}
using level_ui::UiBus;
}  // namespace

GameController::GameController() : events(GameEvents()) {}

void GameController::Init() {
  LevelCount = ConstantOr0(Constant::LEVEL_COUNT);
  LevelCountDisplay = ConstantOr0(Constant::LEVEL_COUNT_DISPLAY);
  m_goal.reserve(4);
  RegisterHandlers(true);
  BoardLinks& links = boardLinks();
  links.isLevelOver = [] { return !GameController::HasInstance() || GameController::instance().IsOver(); };
  links.currentLevel = [] { return GameController::HasInstance() ? GameController::instance().Level : 0; };
  links.isBoardHeld = [] { return GameController::HasInstance() && GameController::instance().Reviving(); };
  links.armedItemSkill = [] {
    return GameController::HasInstance() ? GameController::instance().TryUseItemSkill : ItemSkill::None;
  };
}

void GameController::OnRemove() { RegisterHandlers(false); }

void GameController::RegisterHandlers(bool add) {
  auto reg = [&](auto id, auto method) {
    if (add) events.AddEvent(id, this, method);
    else events.RemoveEvent(id, this, method);
  };
  using ID = ManagerEventID;
  reg(ID::GC_TryUseItem, &GameController::TryUseItem);
  reg(ID::GC_ItemUsed, &GameController::ItemUsed);
  reg(ID::GC_CancelUseItem, &GameController::ClearItemUseInfo);
  reg(ID::GC_StartGame, &GameController::StartGame);
  reg(ID::GC_GatherGoalItem, &GameController::GatherGoalItem);
  reg(ID::GC_StepIn, &GameController::StepIn);
  reg(ID::GC_RestartGame, &GameController::Restart);
  reg(ID::GC_AddScore, &GameController::AddScore);
  reg(ID::GC_NextLevel, &GameController::NextLevel);
  reg(ID::GC_UpdatePassLevel, &GameController::UpdatePassLevel);
  reg(ID::GC_Revival, &GameController::AddStep);
  reg(ID::GC_RevivalStep, &GameController::StartAddStep);
  reg(ID::GC_RecordLevelStars, &GameController::RecordLevelStars);
}

float GameController::GameDuration() const { return levelLinks().playTime ? levelLinks().playTime() : 0; }

int GameController::GoalLeft(const std::string& key) const {
  auto it = m_goal.find(key);
  return it == m_goal.end() ? -1 : it->second;
}

// ---- level start ----

void GameController::ChooseMap(int level) {
  m_preMapID = m_mapId;
  LevelInfo& levels = DataManager::instance().levelInfo;
  const int stored = levels.QueryLevelMapId(level);
  if (stored >= 0 && MapFileExists(stored)) {
    m_mapId = stored;
    return;
  }
  m_mapId = level <= LevelCount ? level : GetRandomMapID(m_preMapID, LevelCount, eng::random());
  if (stored < 0) {
    DataManager::instance().StoreLevelStars(level, m_mapId, 0);
    return;
  }
  // The level set shrank (or a file went missing) since the map was stored: the old map
  // can never load again, so the level gets a map of today's set for good.
  eng::log::warning("level " + std::to_string(level) + ": stored map " + std::to_string(stored) +
                    " has no level file; now played on map " + std::to_string(m_mapId));
  levels.ReplaceMapId(level, m_mapId);
}

bool GameController::LoadMapConfig() {
  LevelFile file = ::LoadMapConfig(m_mapId);  // logs its own refusal
  if (!file.config) return false;
  m_mapConfig = std::move(*file.config);
  std::sort(m_mapConfig.star.begin(), m_mapConfig.star.end());
  m_topStarScoreLimit = m_mapConfig.star.empty() ? 0 : m_mapConfig.star.back();
  return true;
}

void GameController::FillGoals(std::vector<GoalTriple>& triples) {
  m_goal.clear();
  for (const TileMapConfig_Goal& g : DistinctGoals(m_mapConfig, m_mapId)) {
    data.TargetNum = AddSaturated(data.TargetNum, g.count);
    m_goal[GoalKey(g.category, g.tileType)] = g.count;
    triples.emplace_back(g.category, g.tileType, g.count);
  }
}

void GameController::StartGame(int level) {
  // Whatever the attempt before left running ends with it: a revive's moves still on their
  // way belong to the attempt that earned them.
  ++m_attempt;
  m_addStep.stop();
  m_reviving = false;
  data = LevelPlayStats{};
  if (level != Level || m_mapConfig.tileMap.empty()) {
    ChooseMap(level);
    if (!LoadMapConfig()) {
      LeaveUnopenedLevel(level);
      return;
    }
  }
  isOver = false;
  m_won = false;
  m_winStarsGained = 0;
  isCanRevive = true;  // the last chance is once per attempt, however the last one ended
  m_endAwaitsReports = false;
  // A revive's moves still landing belong to the attempt that earned them.
  m_addStep.stop();
  m_reviving = false;
  Level = level;
  LevelInfo& levels = DataManager::instance().levelInfo;
  if (levels.EnterLevel() < level) levels.EnterLevel(level);
  Score = 0;
  Star = 0;
  DoTrackLevel(LevelTrackState::In);
  Step = m_mapConfig.limit.condition;
  std::vector<GoalTriple> triples;
  FillGoals(triples);
  Goal = m_mapConfig.goal;
  ParentOffset = BoardOffset(m_mapConfig);
  events.NotifyEvent(ManagerEventID::GC_SetParentPos, ParentOffset);
  events.NotifyEvent(ManagerEventID::GC_SetSpecialParentPos, ParentOffset);
  events.NotifyEvent(ManagerEventID::MM_BuildMap, m_mapConfig.tileMap);
  events.NotifyEvent(ManagerEventID::TM_BuildTileMap, m_mapConfig.tileMap, m_mapConfig.tileSet, m_mapConfig.sptiles);
  UiBus().NotifyEvent(UIEventID::SetGoal, triples);
  RaiseLimit();
  UiBus().NotifyEvent(UIEventID::RefreshScore, Score);
  UiBus().NotifyEvent(UIEventID::UpdateStarLimit, m_mapConfig.star);
  UiBus().NotifyEvent(UIEventID::RefreshLevelShow, Level);
  if (levelLinks().resetPlayTime) levelLinks().resetPlayTime();
  data.MoveCount = Step;
  if (level == 1) AnalyticsGuideStep(2);
}

// The lobby and the start panel are already gone and the in-game screen is on show with
// no board: the player goes back to the lobby, told why, instead of facing a screen
// that takes no input.
void GameController::LeaveUnopenedLevel(int level) {
  eng::log::error("level " + std::to_string(level) + " (map " + std::to_string(m_mapId) +
                  ") cannot be opened: its level file did not load; back to the lobby");
  m_mapConfig = TileMapConfig{};  // the next start chooses and loads again
  m_mapId = m_preMapID;          // still the map of the level played last
  isOver = true;
  isCanRevive = true;
  events.NotifyEvent(ManagerEventID::TM_ClearTileMap);
  events.NotifyEvent(ManagerEventID::MM_ClearSpMap);
  UiBus().NotifyEvent(UIEventID::OpenWelcomeUI);
  if (LanguageManager::HasInstance()) UIManager::Toast(LanguageManager::instance().GetText(kTextLevelUnavailable));
}

void GameController::RaiseLimit() { UiBus().NotifyEvent(UIEventID::RefreshLimit, std::to_string(Step)); }

// ---- moves, goals, score ----

void GameController::StepIn() {
  Step = std::max(0, Step - 1);
  data.NowMoveCount += 1;
  RaiseLimit();
  if (Step > 0 || isOver) return;
  // The move that spent the last move may still have goal reports on their way; the
  // level ends when they have landed, and is won if they meet the last goal. No move,
  // pause or booster is taken meanwhile.
  if (GoalReportsDue()) {
    m_endAwaitsReports = true;
    isOver = true;
    return;
  }
  RunOutOfMoves();
}

void GameController::lateUpdate(float) {
  if (!m_endAwaitsReports || GoalReportsDue()) return;
  m_endAwaitsReports = false;
  RunOutOfMoves();
}

void GameController::RunOutOfMoves() {
  DoTrackLevel(LevelTrackState::Failed);
  if (isCanRevive) {
    UiBus().NotifyEvent(UIEventID::ShowLastChance);
    isCanRevive = false;
  } else {
    UiBus().NotifyEvent(UIEventID::ShowLosePanel);
    events.NotifyEvent(ManagerEventID::GC_RecordLevelStars);
    isCanRevive = true;
  }
  isOver = true;
}

void GameController::GatherGoalItem(std::string key, int count) {
  auto it = m_goal.find(key);
  if (it == m_goal.end()) return;
  if (it->second >= 1) {
    it->second = std::max(0, it->second - count);
    data.NowTargetNum = AddSaturated(data.NowTargetNum, count);
  }
  const std::size_t cut = key.find('_');
  const int category = std::atoi(key.substr(0, cut).c_str());
  const int tileType = cut == std::string::npos ? 0 : std::atoi(key.substr(cut + 1).c_str());
  UiBus().NotifyEvent(UIEventID::RefreshGoal, category, tileType, it->second);
  for (const auto& [k, left] : m_goal)
    if (left >= 1) return;
  if (isOver && !m_endAwaitsReports) return;
  m_endAwaitsReports = false;
  data.NowMoveCount += 1;
  DoTrackLevel(LevelTrackState::Win);
  RecordWin();
  UiBus().NotifyEvent(UIEventID::ShowWinPanel);
  isOver = true;
}

void GameController::AddScore(std::uint32_t points) {
  const int starsBefore = Star;
  Score += points;
  if (Score >= m_topStarScoreLimit) {
    Star = 3;
  } else {
    for (std::size_t i = 0; i < m_mapConfig.star.size(); ++i)
      if (Score >= m_mapConfig.star[i]) Star = std::max(Star, static_cast<int>(i) + 1);
  }
  if (m_won && Star > starsBefore) StoreWonStars();
  UiBus().NotifyEvent(UIEventID::RefreshScore, Score);
}

void GameController::UserCreateSkill(int skillId) {
  if (skillId == 1) data.MakeRow += 1;
  else if (skillId == 2) data.MakeColumn += 1;
  else data.MakeBomb += 1;
}
