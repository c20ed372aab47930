#include "game/level/win_settlement.hpp"

#include "eng/core/clock.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/line_renderer.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/level_links.hpp"
#include "game/level/level_ui.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/services/analytics.hpp"

namespace {
constexpr float kOpeningWait = 1.6f, kCompleteTime = 1.5f, kFlightCheck = 0.4f, kFlightTail = 0.5f;
constexpr float kAfterPraise = 0.2f;
constexpr float kStarsAfter = 1.0f, kResultHold = 2.5f, kCoinWait = 0.833f, kCoinCount = 0.3f;

int PassReward() {
  const TConstant* row = ConfigManager::instance().Constants.find(Constant::PASS_REWARD);
  return row ? row->Value : 0;
}
float LongestEffect() { return EffectManager::HasInstance() ? EffectManager::instance().GetTheBiggestEffectTime() : 0; }
int ScoreFlights() {
  return EffectManager::HasInstance() ? EffectManager::instance().QueryEffectCount(Constant::SCORE_EFFECT_NAME) : 0;
}
void ClearEffects() {
  if (EffectManager::HasInstance()) EffectManager::instance().Clear();
}
}  // namespace

// ---- LevelStars ----

void LevelStars::describe(eng::FieldList<LevelStars>& f) { f.field("starFill", &LevelStars::starFill); }

void LevelStars::Show(int star) {
  if (!object()->activeInHierarchy()) return;
  // Ends an earlier run first, so two routines never work on the same stars.
  m_run.stop();
  m_run = startRoutine(Light(star));
}

eng::Routine LevelStars::Light(int star) {
  for (std::size_t i = 0; i < starFill.size(); ++i) {
    // The wait precedes each slot, whether lit, unlit or unbound, so the n-th star lands n
    // intervals after the start.
    co_await eng::waitSeconds(kStarInterval);
    eng::Image* img = starFill[i].get();
    if (!img) continue;
    // With star = 2, indexes 0 and 1 pass (2 >= 1, 2 >= 2) and light up, while index 2 fails (2 >=
    // 3) and is switched off.
    const bool lit = star >= static_cast<int>(i) + 1;
    img->object()->setActive(lit);
    if (lit) Land(*img->object(), i);
  }
}

void LevelStars::Land(eng::Object& starObject, std::size_t index) {
  // A tween left from an earlier landing would compete for the scale set below.
  eng::killTweens(&starObject);
  starObject.setLocalScale({kLandScale, kLandScale});
  eng::scaleTo(&starObject, 1.0f, kLandTime).ease(eng::Ease::OutBack);
  // Stars beyond the end of the sound table land silently.
  if (index < std::size(kStarSounds)) level_ui::PlaySound(kStarSounds[index]);
}

void LevelStars::Hide() {
  m_run.stop();
  for (auto& w : starFill)
    if (eng::Image* img = w.get()) {
      // Killing a landing halfway leaves an in-between scale, hence the reset to 1 that follows.
      eng::killTweens(img->object());
      img->object()->setLocalScale({1, 1});
      img->object()->setActive(false);
    }
}

// Judged by each star's own active flag, so stars still count as lit while a parent object is
// hidden.
int LevelStars::LitCount() const {
  int n = 0;
  for (const auto& w : starFill)
    if (const eng::Image* img = w.get(); img && img->object()->activeSelf()) ++n;
  return n;
}

// ---- WinSettlement ----

void WinSettlement::describe(eng::FieldList<WinSettlement>& f) {
  f.field("completeTip", &WinSettlement::completeTip)
      .field("resultPanel", &WinSettlement::resultPanel)
      .field("resultContent", &WinSettlement::resultContent)
      .field("coinTip", &WinSettlement::coinTip)
      .field("score", &WinSettlement::score)
      .field("labCoin", &WinSettlement::labCoin)
      .field("labTotalCoin", &WinSettlement::labTotalCoin)
      .field("go_StepTip", &WinSettlement::go_StepTip)
      .field("lab_StepTip", &WinSettlement::lab_StepTip)
      .field("Stars", &WinSettlement::Stars)
      .field("btnContinue", &WinSettlement::btnContinue)
      .field("btnGOHome", &WinSettlement::btnGOHome)
      .field("skipStep", &WinSettlement::skipStep)
      .field("confetti", &WinSettlement::confetti);
}

void WinSettlement::awake() {
  level_ui::BindClick(btnContinue, 2, [this] { GoNext(); });
  level_ui::BindClick(btnGOHome, 2, [this] { GoHome(); });
  level_ui::BindClick(skipStep, 0, [this] { SkipRemainingStep(); });
  UIEvent& ui = level_ui::UiBus();
  ui.AddEvent(UIEventID::ShowStepTip, this, &WinSettlement::ShowStepTip);
  ui.AddEvent(UIEventID::HideStepTip, this, &WinSettlement::HideStepTip);
  m_listening = true;
}

void WinSettlement::onDestroy() {
  if (!m_listening) return;
  UIEvent& ui = level_ui::UiBus();
  ui.RemoveEvent(UIEventID::ShowStepTip, this, &WinSettlement::ShowStepTip);
  ui.RemoveEvent(UIEventID::HideStepTip, this, &WinSettlement::HideStepTip);
}

// Deactivation stops the panel's sequences, whoever deactivates it (the in-game screen
// hidden under it, too): the panel then counts as closed, so a later win opens it again.
void WinSettlement::onDisable() { m_isShow = false; }

void WinSettlement::Show() {
  if (m_isShow) {
    eng::log::info("结算界面正在展示");
    return;
  }
  eng::log::info("打开结算界面");
  m_isShow = true;
  // Stays false until Result has run to its end, so a panel left early never counts as done.
  m_resultDone = false;
  object()->setActive(true);
  level_ui::SetActive(coinTip, false);
  level_ui::SetActive(resultContent, false);
  level_ui::SetActive(resultPanel, false);
  level_ui::SetActive(go_StepTip, false);
  level_ui::SetActive(confetti, false);
  startRoutine(Opening());
}

eng::Routine WinSettlement::Opening() {
  co_await eng::waitSeconds(kOpeningWait);
  // Asked after the first wait, so effects started during that wait are included.
  if (const float longest = LongestEffect(); longest > 0) co_await eng::waitSeconds(longest);
  // The winning move's praise shows 2 s after its score: the banner waits for it to end,
  // and a beat more, so the two read as one after the other.
  if (const float praise = PraiseTimeLeft(); praise > 0) co_await eng::waitSeconds(praise + kAfterPraise);
  ShowBanner();
  level_ui::PlaySound(13);
  eng::log::info("complete 提示展示中");
  co_await eng::waitSeconds(kCompleteTime);
  eng::log::info("complete 提示关闭, 通知清理所有技能方块");
  level_ui::SetActive(completeTip, false);
  LevelLinks& links = levelLinks();
  // Each routine is awaited, so the special tiles already on the board finish before the remaining
  // moves are converted. With no links set, the result follows directly.
  if (links.clearAllSkillTile) co_await links.clearAllSkillTile();
  if (links.remainingStepCreateSkillTile) co_await links.remainingStepCreateSkillTile();
  // Sweeps once more for special tiles the conversion may have left behind.
  if (links.clearAllSkillTile) co_await links.clearAllSkillTile();
  ShowResult();
}

void WinSettlement::ShowBanner() {
  level_ui::SetActive(completeTip, true);
  eng::Object* banner = completeTip.get();
  if (!banner) return;
  eng::killTweens(banner);
  // Starts small and, with OutBack, overshoots full size slightly before settling, which gives the
  // pop.
  banner->setLocalScale({0.6f, 0.6f});
  eng::scaleTo(banner, 1.0f, kBannerPopTime).ease(eng::Ease::OutBack);
}

void WinSettlement::BurstConfetti() {
  eng::Object* root = confetti.get();
  if (!root) return;
  root->setActive(true);
  // Looks at direct children only; a burst nested deeper would not fire.
  for (std::size_t i = 0; i < root->childCount(); ++i)
    if (auto* burst = root->child(i)->getComponent<eng::ParticleBurst>()) burst->emit();
}

void WinSettlement::ShowResult() { startRoutine(Result()); }

eng::Routine WinSettlement::Result() {
  eng::log::info("等待技能方块特效播放");
  const bool hadFlights = ScoreFlights() > 0;
  while (ScoreFlights() > 0) co_await eng::waitSeconds(kFlightCheck);
  if (hadFlights) co_await eng::waitSeconds(kFlightTail);
  eng::log::info("弹出结算详情");
  HideStepTip();
  eng::clock().setTimeScale(1);
  level_ui::PlaySound(10);
  level_ui::SetActive(resultPanel, true);
  level_ui::SetActive(resultContent, true);
  level_ui::SetActive(coinTip, true);
  BurstConfetti();
  startRoutine(LightStarsLater());
  GameController& gc = GameController::instance();
  const int reward = PassReward();
  level_ui::SetText(score, std::to_string(gc.Score));
  level_ui::SetText(labCoin, "+" + std::to_string(reward));
  // The reward shown is the reward paid when the win was decided (GameController); the
  // total counts the player's own gold up to what the wallet now holds.
  ItemManager& items = ItemManager::instance();
  const int goldBefore = items.GetItemNum(Constant::ITEM_GOLD) - reward;
  level_ui::SetText(labTotalCoin, std::to_string(goldBefore));
  co_await eng::waitSeconds(kResultHold);
  eng::log::info("播放金币动画");
  co_await eng::waitSeconds(kCoinWait);
  for (int i = 0; i < reward; ++i) {
    gc.LastCoinCount += 1;
    level_ui::SetText(labTotalCoin, std::to_string(goldBefore + i + 1));
    co_await eng::waitSeconds(kCoinCount / static_cast<float>(reward));
  }
  level_ui::SetText(labTotalCoin, std::to_string(items.GetItemNum(Constant::ITEM_GOLD)));
  ClearEffects();
  m_resultDone = true;
}

eng::Routine WinSettlement::LightStarsLater() {
  co_await eng::waitSeconds(kStarsAfter);
  if (LevelStars* s = Stars.get()) s->Show(GameController::instance().Star);
}

void WinSettlement::ShowStepTip() {
  level_ui::SetActive(go_StepTip, true);
  if (eng::Button* b = skipStep.get()) b->object()->setActive(true);
  level_ui::SetText(lab_StepTip, level_ui::Lang(20006));
}

void WinSettlement::HideStepTip() { level_ui::SetActive(go_StepTip, false); }

void WinSettlement::SkipRemainingStep() {
  LevelLinks& links = levelLinks();
  // A click counts only while the conversion is running; otherwise, or with the link unset, it
  // does nothing and the tip stays as it is.
  if (!links.isDoingSkip || !links.isDoingSkip()) return;
  if (links.skipRemainingStep) links.skipRemainingStep();
  HideStepTip();
}

// The result was stored when the win was decided: leaving only moves on.
int WinSettlement::LeaveResult() {
  GameController& gc = GameController::instance();
  gc.IsCanRevive(true);
  return gc.WinStarsGained();
}

// Takes the gain as a parameter because the counter has already moved on by now. The level test
// also comes after RecordResult, so it sees the level as that left it: 10 brings no advert, 11
// does.
void WinSettlement::AfterLeaving(int gained) {
  DataManager& d = DataManager::instance();
  if (gained > 0) level_ui::UiBus().NotifyEvent(UIEventID::RefreshRankList, gained, d.rankInfo.Leaderboards());
  if (d.levelInfo.Level() > 10) ShowInterstitial("win");
}

void WinSettlement::GoHome() {
  const int level = GameController::instance().Level;
  if (level == 1) AnalyticsGuideStep(6);
  if (level == 11) AnalyticsGuideStep(13);
  const int gained = LeaveResult();
  ClearEffects();
  level_ui::LevelBus().NotifyEvent(ManagerEventID::TM_ClearTileMap);
  level_ui::LevelBus().NotifyEvent(ManagerEventID::MM_ClearSpMap);
  level_ui::UiBus().NotifyEvent(UIEventID::OpenWelcomeUI);
  level_ui::UiBus().NotifyEvent(UIEventID::ON_ITEM_CHANGE);
  Hide();
  eng::clock().setTimeScale(1);
  AfterLeaving(gained);
}

void WinSettlement::GoNext() {
  const int gained = LeaveResult();
  level_ui::UiBus().NotifyEvent(UIEventID::ON_ITEM_CHANGE);
  Hide();
  eng::clock().setTimeScale(1);
  AfterLeaving(gained);
  level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_NextLevel);
}

void WinSettlement::Hide() {
  eng::log::info("结算界面关闭");
  // Sound 10 is the one Result starts, and it could otherwise play on after the panel has closed.
  if (AudioManager::HasInstance()) AudioManager::instance().StopSfx(10);
  m_isShow = false;
  // Stops the opening, the count-up and the star delay, so none of them acts on a closed panel.
  // LevelStars keeps its own routine, which its Hide stops next.
  stopAllRoutines();
  if (LevelStars* s = Stars.get()) s->Hide();
  level_ui::SetActive(completeTip, false);
  object()->setActive(false);
}
