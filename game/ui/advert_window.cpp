/*
 * Draws the advert the network's provider is playing and holds no advert state of its own beyond
 * the view. Each frame update compares the provider with the view: it builds the panel when an
 * advert shows, refreshes the count-down, and destroys the panel once none shows. The close button
 * only tells the network manager, so the panel goes in a later update.
 */
#include "game/ui/advert_window.hpp"

#include <cmath>
#include <string>

#include "eng/ui/button.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/raycaster.hpp"
#include "eng/ui/text.hpp"
#include "game/services/ad_network_manager.hpp"
#include "game/ui/back_key.hpp"

namespace {

struct Creative {
  const char* sprite;
  const char* caption;
};
// Our own features, in the provider's rotation.
constexpr Creative kCreatives[] = {
    {"common/chest_open", "Open level chests for gold and boosters!"},
    {"common/star_big", "Collect stars to fill the star chest!"},
    {"common/tile_3", "Link three or more tiles - new levels every week!"},
};

eng::Object* Child(const char* name, eng::Object* parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                   eng::Vec2 size = {0, 0}, eng::Vec2 pos = {0, 0}) {
  eng::Object* o = eng::Object::create(name, parent);
  o->setAnchors(anchorMin, anchorMax);
  o->setSizeDelta(size);
  o->setAnchoredPosition(pos);
  return o;
}

eng::Text* Label(eng::Object* o, float size, eng::Color color) {
  eng::Text* t = o->addComponent<eng::Text>();
  t->setFontSize(size);
  t->setAlignment(eng::TextAnchor::MiddleCenter);
  t->setWrap(true);
  t->color = color;
  // Labels let taps through to what lies behind them.
  t->raycastTarget = false;
  return t;
}

}  // namespace

AdvertWindow* AdvertWindow::Mount(eng::Object* tipLayer) {
  if (!tipLayer) return nullptr;
  eng::Object* o = eng::Object::create("AdvertWindow", tipLayer);
  o->setAnchors({0, 0}, {1, 1});
  o->setSizeDelta({0, 0});
  o->addComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
  o->addComponent<eng::Raycaster>();
  return o->addComponent<AdvertWindow>();
}

void AdvertWindow::update(float /*dt*/) {
  if (!AdNetworkManager::HasInstance()) return;
  const HouseAdProvider& p = AdNetworkManager::instance().provider;
  if (p.Showing() == AdKind::None) {
    CloseView();
    return;
  }
  // The handle is weak, so a panel destroyed by other code reads as null and is built again while
  // the advert still plays.
  if (!view_.get()) Open(p.Creative(), p.Showing() == AdKind::Rewarded);
  ShowSeconds(p.SecondsLeft(), p.Showing() == AdKind::Rewarded);
}

void AdvertWindow::Open(int creative, bool rewarded) {
  // The remainder keeps any number inside the table: with three creatives, 3 shows the first and 4
  // the second.
  const Creative& c = kCreatives[static_cast<std::size_t>(creative) % std::size(kCreatives)];
  eng::Object* mask = Child("Panel", object(), {0, 0}, {1, 1});
  mask->addComponent<eng::Image>()->color = {0.05f, 0.07f, 0.16f, 0.96f};  // takes every tap below it

  eng::Object* art = Child("Creative", mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 420}, {0, 120});
  eng::Image* img = art->addComponent<eng::Image>();
  img->setSprite(c.sprite);
  img->preserveAspect = true;
  img->raycastTarget = false;

  Label(Child("Caption", mask, {0.1f, 0.5f}, {0.9f, 0.5f}, {0, 160}, {-0.f, -200}), 44, eng::Color::white())
      ->setText(c.caption);
  Label(Child("Tag", mask, {0, 1}, {0, 1}, {260, 60}, {150, -70}), 30, {1, 0.85f, 0.3f, 1})
      ->setText(rewarded ? "Reward video" : "Advert");
  countdown_ = eng::Weak<eng::Text>(
      Label(Child("Countdown", mask, {0.5f, 0}, {0.5f, 0}, {600, 80}, {0, 160}), 40, {1, 0.85f, 0.3f, 1}));

  eng::Object* close = Child("btnAdClose", mask, {1, 1}, {1, 1}, {96, 96}, {-80, -80});
  close->addComponent<eng::Image>()->setSprite("common/btn_close");
  close->addComponent<eng::Button>()->onClick.addListener([] {
    if (AdNetworkManager::HasInstance()) AdNetworkManager::instance().CloseAdvert();
  });
  // Back is tied to the close button, so both ways out run the same listener.
  mask->addComponent<BackKey>()->button = eng::Weak<eng::Button>(close->getComponent<eng::Button>());
  view_ = eng::Weak<eng::Object>(mask);
  // No count from 0 up equals -1, so the first ShowSeconds writes its text.
  lastShown_ = -1;
}

void AdvertWindow::ShowSeconds(float secondsLeft, bool rewarded) {
  // Rounded up, so 4.2 s shows 5 and 0.3 s still shows 1; the closing text waits until no time is
  // left.
  const int shown = static_cast<int>(std::ceil(secondsLeft));
  eng::Text* t = countdown_.get();
  // The text is set only when the whole number changes, not every frame.
  if (!t || shown == lastShown_) return;
  lastShown_ = shown;
  if (shown > 0) t->setText((rewarded ? "Reward in " : "Ends in ") + std::to_string(shown) + " s");
  else t->setText(rewarded ? "Reward granted - close to continue" : "Close to continue");
}

void AdvertWindow::CloseView() {
  // Runs on every frame without an advert, so an absent view must be harmless. Clearing both
  // handles lets the next advert start with a new panel.
  if (eng::Object* v = view_.get()) eng::Object::destroy(v);
  view_ = {};
  countdown_ = {};
}
