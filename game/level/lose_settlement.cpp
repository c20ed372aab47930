/*
 * Runs the two panels of a failed level: LastChance offers a revive for gold or an advert, and
 * LoseSettlement shows the result with retry and home buttons. Both ways of reviving meet in
 * Resume, which raises GC_Revival at once and GC_RevivalStep when the spark lands. Declining
 * raises ShowLosePanel instead. Score, goals and gold are not kept here but read from
 * GameController and ItemManager when a panel refreshes.
 */
#include "game/level/lose_settlement.hpp"

#include "eng/core/object.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/level_links.hpp"
#include "game/level/level_ui.hpp"
#include "game/level/near_miss.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
int Gold() { return ItemManager::instance().GetItemNum(Constant::ITEM_GOLD); }
// Looked up at each call, so label, colour and affordability test use the same figure; a missing
// row counts as 0.
int ReviveCost() {
  const TConstant* row = ConfigManager::instance().Constants.find(Constant::REVIVAL_COIN);
  return row ? row->Value : 0;
}
// Used on the way home only; a retry raises GC_RestartGame instead.
void ClearBoard() {
  if (EffectManager::HasInstance()) EffectManager::instance().Clear();
  level_ui::LevelBus().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  level_ui::LevelBus().NotifyEvent(ManagerEventID::MM_ClearSpMap);
}
}  // namespace

// ---- LoseSettlement ----

void LoseSettlement::describe(eng::FieldList<LoseSettlement>& f) {
  f.field("labCoin", &LoseSettlement::labCoin)
      .field("labScore", &LoseSettlement::labScore)
      .field("level", &LoseSettlement::level)
      .field("btnAgain", &LoseSettlement::btnAgain)
      .field("btnGoHome", &LoseSettlement::btnGoHome)
      .field("m_nearMiss", &LoseSettlement::m_nearMiss)
      .field("m_missLines", &LoseSettlement::m_missLines);
}

void LoseSettlement::awake() {
  level_ui::BindClick(btnGoHome, 2, [this] { GoHome(); });
  level_ui::BindClick(btnAgain, 2, [this] { GoAgain(); });
  level_ui::UiBus().AddEvent(UIEventID::LOSESETTLE_REFRESH, this, &LoseSettlement::RefreshUI);
  // Lets onDestroy remove the listener only if awake really added it.
  m_listening = true;
}

void LoseSettlement::onDestroy() {
  if (m_listening) level_ui::UiBus().RemoveEvent(UIEventID::LOSESETTLE_REFRESH, this, &LoseSettlement::RefreshUI);
}

void LoseSettlement::Show() {
  level_ui::PlaySound(11);
  object()->setActive(true);
  level_ui::SetText(level, "LEVEL " + std::to_string(GameController::instance().Level));
  // Through PropCtrl this unticks the boosters and empties the shared selection, so a retry starts
  // with nothing chosen.
  level_ui::UiBus().NotifyEvent(UIEventID::PROP_REFRESHVIEW);
  level_ui::UiBus().NotifyEvent(UIEventID::PROP_REFRESHCOUNT);
  RefreshUI();
  ShowNearMiss();
}

void LoseSettlement::ShowNearMiss() {
  const GameController& gc = GameController::instance();
  const std::vector<std::string> lines = NearMissLines(gc.Goal, gc.Goals());
  level_ui::SetActive(m_nearMiss, !lines.empty());
  // Walks the labels rather than the lines, so that spare labels are switched off. With 3 labels
  // and 2 lines, labels 0 and 1 get text and label 2 is hidden.
  for (std::size_t i = 0; i < m_missLines.size(); ++i) {
    eng::Text* label = m_missLines[i].get();
    if (!label) continue;
    label->object()->setActive(i < lines.size());
    if (i < lines.size()) label->setText(lines[i]);
  }
}

void LoseSettlement::Hide() { object()->setActive(false); }

void LoseSettlement::RefreshUI() {
  level_ui::SetText(labCoin, std::to_string(Gold()));
  level_ui::SetText(labScore, std::to_string(GameController::instance().Score));
}

void LoseSettlement::GoAgain() {
  // Makes the once-per-attempt revive available again before the new attempt begins.
  GameController::instance().IsCanRevive(true);
  level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_RestartGame);
  Hide();
  // Tests DataManager's level, not the GameController level shown in the title: 10 brings no
  // advert, 11 does.
  if (DataManager::instance().levelInfo.Level() > 10) ShowInterstitial("lose");
}

void LoseSettlement::GoHome() {
  ClearBoard();
  level_ui::UiBus().NotifyEvent(UIEventID::OpenWelcomeUI);
  GameController::instance().IsCanRevive(true);
  Hide();
}

// ---- LastChance ----

void LastChance::describe(eng::FieldList<LastChance>& f) {
  f.field("m_coinCount", &LastChance::m_coinCount)
      .field("m_coinCost", &LastChance::m_coinCost)
      .field("m_btn_cost", &LastChance::m_btn_cost)
      .field("m_play_ad", &LastChance::m_play_ad)
      .field("m_close", &LastChance::m_close);
}

void LastChance::awake() {
  // Sound 0 here, because Revival and LookAD play sound 2 themselves, and only once the revive
  // goes ahead.
  level_ui::BindClick(m_btn_cost, 0, [this] { Revival(); });
  level_ui::BindClick(m_play_ad, 0, [this] { LookAD(); });
  level_ui::BindClick(m_close, 2, [this] { Close(); });
}

void LastChance::Show() {
  object()->setActive(true);
  RefreshUI();
  AnalyticsAd("AdRevive", "Ad_Exposure");
}

void LastChance::Hide() { object()->setActive(false); }

void LastChance::RefreshUI() {
  level_ui::SetText(m_coinCount, std::to_string(Gold()));
  level_ui::SetText(m_coinCost, std::to_string(ReviveCost()));
  // Red when the wallet is short: at a price of 10, 9 gold shows red and 10 gold shows the normal
  // brown.
  if (eng::Text* cost = m_coinCost.get())
    cost->color = Gold() < ReviveCost() ? level_ui::Rgb(206, 37, 0) : level_ui::Rgb(108, 32, 20);
}

// Takes no gold itself: Resume only passes on, with GC_Revival, that this revive is a paid one.
void LastChance::Revival() {
  if (Gold() < ReviveCost()) {
    UIManager::instance().LoadUI("shopdialog");
    return;
  }
  level_ui::PlaySound(2);
  Resume(true);
}

void LastChance::LookAD() {
  AnalyticsAd("AdRevive", "Ad_Click");
  // The video may end after this panel is destroyed, so the callback holds a weak handle and
  // checks it before touching the panel.
  eng::Weak<LastChance> self(this);
  ShowRewardedVideo(1, [self](bool watched) {
    LastChance* me = self.get();
    if (!me) return;
    if (!watched) {
      UIManager::Toast(level_ui::Lang(20038));
      return;
    }
    level_ui::PlaySound(2);
    me->Resume(false);
  });
}

void LastChance::Resume(bool paid) {
  level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_Revival, paid);
  RefreshUI();
  Hide();
  GamePad* pad = GamePad::Instace();
  // The spark lands a second later; by then the player may have restarted or left.
  auto addSteps = [attempt = GameController::instance().Attempt()] {
    // The attempt number captured when the spark left must still be the current one; otherwise the
    // moves are dropped rather than given to a different attempt.
    if (GameController::instance().Attempt() == attempt) level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_RevivalStep);
  };
  // Without an effect manager or a pad there is no flight to wait for, so the moves are added at
  // once instead of being lost.
  if (!EffectManager::HasInstance() || !pad) {
    addSteps();
    return;
  }
  EffectManager::instance().ShowEffect(Constant::BUFF_EFFECT_NAME, kSparkTime, {0, 0}, pad->LabStepPos(), pad->TweenUIObj(),
                                       eng::Ease::Linear, addSteps);
}

// Declining ends the attempt, so its stars are recorded here. The revive paths raise no such
// event, as the attempt goes on.
void LastChance::Close() {
  Hide();
  level_ui::UiBus().NotifyEvent(UIEventID::ShowLosePanel);
  level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_RecordLevelStars);
}
