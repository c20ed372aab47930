/*
 * Drives the two chest widgets of the lobby: the star meter with its flying stars, and the level
 * chest. When the lobby becomes active, ShowStarFly takes the saved stars and launches one
 * animator for each; their animation events come back through OnStarEvent, and each landing checks
 * the meter and redraws it. mFlying counts the stars in the air and ties launch, landing and
 * onDisable together, so each launch must be matched by one arrival. Both widgets otherwise redraw
 * on player events and leave the opening itself to ChestManager's helpers.
 */
#include "game/lobby/chest_parts.hpp"

#include <string>

#include "eng/core/object.hpp"
#include "eng/core/routine.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/data/data_manager.hpp"
#include "game/lobby/chest_manager.hpp"
#include "game/lobby/lobby_center.hpp"
#include "game/lobby/player_manager.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/presentation/hx_animator_event.hpp"
#include "game/ui/ui_manager.hpp"

namespace {

constexpr float kFullAniDelay = 0.2f;

void SetText(const eng::Weak<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->setText(text);
}

void Trigger(eng::Animator* animator, const char* trigger) {
  if (animator) animator->setTrigger(trigger);
}

// The chest's wobble while it can be opened, or its rest, 0.2 s after the call.
eng::Routine PlayAwardAni(eng::Weak<eng::Animator> award, bool full, int sound) {
  // The animator is passed as a weak link and looked up only after the wait, since it may be
  // destroyed in those 0.2 s.
  co_await eng::waitSeconds(kFullAniDelay);
  eng::Animator* animator = award.get();
  if (!animator) co_return;
  if (full) {
    AudioManager::instance().PlaySound(sound);
    animator->play("E_Chest_E_Tips");
  } else {
    animator->play("A_chest_idle");
  }
}

// Moves the "star" child and not the animated object itself, so the next flight starts from the
// slot's own place.
void StarToZero(eng::Object* starObject) {
  if (eng::Object* star = starObject->find("star")) star->setLocalPosition({0, 0});
}

}  // namespace

// ---- ChestStarCpt ----

void ChestStarCpt::describe(eng::FieldList<ChestStarCpt>& f) {
  f.field("objStarBox", &ChestStarCpt::objStarBox)
      .field("textStarCount", &ChestStarCpt::textStarCount)
      .field("imgStarBar", &ChestStarCpt::imgStarBar)
      .field("textStarChestCount", &ChestStarCpt::textStarChestCount)
      .field("aniStarChest", &ChestStarCpt::aniStarChest)
      .field("aniStarAward", &ChestStarCpt::aniStarAward)
      .field("objStarRoot", &ChestStarCpt::objStarRoot)
      .field("objStarItems", &ChestStarCpt::objStarItems)
      .field("btnOpenBox", &ChestStarCpt::btnOpenBox);
}

// The window runs OnInitView and OnInitEvent right after: running them here too would
// register every star's events twice, and each landing would check the meter twice.
void ChestStarCpt::OnInit() { OnInitData(); }

void ChestStarCpt::OnInitData() {
  // The helper may not exist yet; mStarHelper is then null and each use of it checks for that,
  // leaving the meter as it is.
  mStarHelper = PlayerManager::instance().HasStarHelper() ? &PlayerManager::instance().GetStarHelper() : nullptr;
  mStarChest = &ChestManager::instance().StarChest();
}

void ChestStarCpt::OnInitView() {
  AddClick(btnOpenBox.get(), [this] { OnClickOpenBox(); }, 1005);
  RefreshStar();
  RefreshChest();
  for (const eng::Weak<eng::Animator>& item : objStarItems) {
    eng::Animator* animator = item.get();
    if (!animator) continue;
    HxAnimatorEvent* events = animator->object()->getComponent<HxAnimatorEvent>();
    // The relay component is added when the template lacks it, because without it no landing would
    // be reported and mFlying would stay above zero.
    if (!events) events = animator->object()->addComponent<HxAnimatorEvent>();
    eng::Weak<ChestStarCpt> self(this);
    events->RegEvent([self](eng::Object* star, const std::string& name) {
      if (ChestStarCpt* part = self.get()) part->OnStarEvent(star, name);
    });
  }
}

void ChestStarCpt::OnInitEvent() {
  AddEventListenner(UIEventID::PLAYER_STAR_CHANGE, this, &ChestStarCpt::RefreshStar);
  AddEventListenner(UIEventID::PLAYER_STARCHEST_CHANGE, this, &ChestStarCpt::RefreshChest);
  AddEventListenner(UIEventID::PLAYER_STAR_FULL, this, &ChestStarCpt::PlayFullAni);
  // The lobby stays the current scene while a level is played and comes back through
  // this event, not through a new activation of its window.
  AddEventListenner(UIEventID::OpenWelcomeUI, this, &ChestStarCpt::OnActive);
}

// The meter may have grown while the lobby was away (stars a level earned wait here).
void ChestStarCpt::OnActive() {
  RefreshStar();
  ShowStarFly();
}

void ChestStarCpt::ShowStarFly() {
  // The lobby can be activated again while stars are still in the air (a window on it
  // closing); hiding them then would lose their landing, and with it the meter's check.
  if (mFlying > 0) return;
  eng::Object* root = objStarRoot.get();
  // Hidden first, so that the returns below, for another lobby page or no saved stars, leave no
  // idle stars on screen.
  if (root) root->setActive(false);
  if (!mStarHelper || !LobbyCenter::GetNowPage(LobbyPageType::Main)) return;
  int count = 0;
  // Asked for only after the page check, so stars earned are not taken while the main page is out
  // of view.
  mStarHelper->GetSaveStar(count);
  if (count <= 0) return;
  if (root) root->setActive(true);
  for (std::size_t i = 0; i < objStarItems.size(); ++i) {
    eng::Animator* animator = objStarItems[i].get();
    if (!animator) continue;
    // With 2 saved stars and 3 items, items 0 and 1 fly and item 2 is hidden. Saved stars beyond
    // the number of items get no flight of their own.
    const bool flies = int(i) < count;
    animator->object()->setActive(flies);
    if (!flies) continue;
    // Counted before the trigger, so the count already includes this star when its events arrive.
    ++mFlying;
    StarToZero(animator->object());
    animator->setTrigger(FlyStatu::START);
  }
}

// Leaving the lobby (a level starts) stops the animators mid-flight: the stars in the air
// land at once, so the meter's check is not lost with them.
void ChestStarCpt::onDisable() {
  // At shutdown the singletons may already be gone, and a landing reads them, so the stars are
  // then left as they are.
  if (mFlying <= 0 || !DataManager::HasInstance() || !UIManager::HasInstance()) return;
  // activeSelf stays true for a flying star even though its lobby is hidden, while a landed star
  // was switched off itself. This lands each remaining star once.
  for (const eng::Weak<eng::Animator>& item : objStarItems)
    if (eng::Animator* animator = item.get(); animator && animator->object()->activeSelf())
      OnStarEvent(animator->object(), FlyStatu::ARRIVE);
}

// Steps a star through its flight by event name: START puts it in place, DOFLY sets off the
// flight, ARRIVE lands it. Other names are ignored.
void ChestStarCpt::OnStarEvent(eng::Object* star, const std::string& name) {
  if (name == FlyStatu::START) {
    StarToZero(star);
    star->setActive(true);
  } else if (name == FlyStatu::DOFLY) {
    Trigger(star->getComponent<eng::Animator>(), FlyStatu::FLY);
  } else if (name == FlyStatu::ARRIVE) {
    // The idle trigger is set while the object is still active, before it is switched off below.
    Trigger(star->getComponent<eng::Animator>(), FlyStatu::IDLE);
    StarToZero(star);
    star->setActive(false);
    // Stops at zero, so an arrival without a counted launch cannot push the count negative and
    // upset the guard in ShowStarFly.
    if (mFlying > 0) --mFlying;
    if (eng::Animator* chest = aniStarChest.get()) {
      chest->object()->setActive(true);
      chest->setTrigger("get");
    }
    // The check comes before both refreshes, so the labels show the meter and chest count as the
    // check leaves them.
    if (mStarHelper) mStarHelper->CheckStarFull();
    RefreshStar();
    RefreshChest();
  }
}

void ChestStarCpt::RefreshStar() {
  if (!mStarHelper) return;
  const int cur = mStarHelper->GetStarCount();
  const int limit = mStarHelper->GetLimitCount();
  SetText(textStarCount, std::to_string(cur) + "/" + std::to_string(limit));
  // With 7 of 20 stars the bar fills to 0.35. A full meter is capped at 1, and that branch also
  // avoids dividing by a limit of zero.
  if (eng::Image* bar = imgStarBar.get()) bar->fillAmount = cur >= limit ? 1.f : float(cur) / float(limit);
  Trigger(aniStarChest.get(), "get");
}

void ChestStarCpt::RefreshChest() {
  const int n = ChestManager::instance().GetStarChestCount();
  if (eng::Text* badge = textStarChestCount.get()) {
    badge->setText(std::to_string(n));
    // The count's parent is the badge, so the whole badge disappears when no chest is waiting.
    if (eng::Object* parent = badge->object()->parent()) parent->setActive(n > 0);
  }
  PlayFullAni(n > 0);
}

void ChestStarCpt::PlayFullAni(bool full) {
  // Landings forced by onDisable also get here through RefreshChest; the check keeps them from
  // starting a routine on a hidden object.
  if (object()->activeInHierarchy()) startRoutine(PlayAwardAni(aniStarAward, full, 22));
}

void ChestStarCpt::OnClickOpenBox() {
  AudioManager::instance().PlaySound(1);
  if (mStarHelper && mStarHelper->GetStarCount() <= 1) PlayFullAni(false);
  // The helper refuses with a toast when no chest waits, so the tap needs no check here.
  if (mStarChest) mStarChest->OpenBox();
}

// ---- ChestLevelCpt ----

void ChestLevelCpt::describe(eng::FieldList<ChestLevelCpt>& f) {
  f.field("btnOpenBox", &ChestLevelCpt::btnOpenBox)
      .field("textLevel", &ChestLevelCpt::textLevel)
      .field("aniChestLevel", &ChestLevelCpt::aniChestLevel)
      .field("aniLevelAward", &ChestLevelCpt::aniLevelAward);
}

void ChestLevelCpt::OnInit() { OnInitData(); }

void ChestLevelCpt::OnInitData() { mLevelChest = &ChestManager::instance().LevelChest(); }

void ChestLevelCpt::OnInitView() {
  AddClick(btnOpenBox.get(), [this] { OnClickOpenBox(); }, 1005);
  Refresh();
}

void ChestLevelCpt::OnInitEvent() {
  // One handler serves all these events, since Refresh works out everything again from the current
  // level and row.
  for (int id : {UIEventID::PLAYER_STAR_CHANGE, UIEventID::PLAYER_STARCHEST_CHANGE, UIEventID::PLAYER_LEVEL_CHANGE,
                 UIEventID::PLAYER_LEVELCHEST_CHANGE, UIEventID::OpenWelcomeUI})
    AddEventListenner(id, this, &ChestLevelCpt::Refresh);
}

void ChestLevelCpt::Refresh() {
  const TLevelChest* row = ChestManager::instance().LoadLevelChestConfig();
  const int level = DataManager::instance().levelInfo.Level();
  // At level 12 with a row for level 15 the label reads "TO LEVEL 15"; from level 15 on it reads
  // "CLICK" and the chest wobbles. Without a row ready is false, so the chest rests and the label
  // keeps its last text.
  const bool ready = row && level >= row->Level;
  if (row) SetText(textLevel, ready ? "CLICK" : "TO LEVEL " + std::to_string(row->Level));
  if (object()->activeInHierarchy()) startRoutine(PlayAwardAni(aniLevelAward, ready, 19));
}

void ChestLevelCpt::OnClickOpenBox() {
  AudioManager::instance().PlaySound(1);
  if (mLevelChest) mLevelChest->OpenBox();
  // A successful opening has moved on to the next row, so this shows that row's level or, if it is
  // already reached, "CLICK" again. It also runs after a refusal, which raises no event here.
  Refresh();
}
