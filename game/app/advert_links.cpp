/*
 * Joins the level screens to the advert services by filling in their callback slots. Control runs
 * from a screen through levelLinks() to AdsManager, and a rewarded video's outcome returns through
 * the caller's single done callback. In the other direction AdsManager asks the game for its level
 * state through two functions, evaluated at the time of asking.
 */
#include "game/app/advert_links.hpp"

#include <memory>

#include "game/core/game_root.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/level_links.hpp"
#include "game/services/ads_manager.hpp"
#include "game/ui/advert_window.hpp"

void ConnectAdverts() {
  AdNetworkManager::instance().Init();
  AdsManager& ads = AdsManager::instance();
  ads.playingLevel = [] { return GameController::instance().Level; };
  // Start-up runs this before GameController's Init, so HasInstance comes first: the question is
  // answered false without creating the controller.
  ads.levelRunning = [] { return GameController::HasInstance() && !GameController::instance().IsOver(); };

  levelLinks().showRewardedVideo = [](int kind, std::function<void(bool)> done) {
    AdsManager& a = AdsManager::instance();
    // The screens answer "not watched" at once when nothing is ready (their toast), and
    // the network starts loading the next video.
    if (!a.IsHxRewardAdLoaded()) {
      AdNetworkManager::instance().LoadVedio();
      if (done) done(false);
      return;
    }
    // Success and failure are two separate callbacks but the caller gave one function, so both
    // share it. The move comes after the early return above, which still needs done.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    a.ShowHxRewardAds(
        static_cast<VedioType>(kind), [shared] { if (*shared) (*shared)(true); },
        [shared] { if (*shared) (*shared)(false); });
  };
  levelLinks().showInterstitial = [](const std::string& placement) {
    AdsManager& a = AdsManager::instance();
    // Any other placement name shows nothing.
    if (placement == "win") a.ShowInsertSuccess();
    else if (placement == "lose") a.ShowInsertFailed();
    else if (placement == "home") a.ShowInsertBackGame();
  };
  if (GameRoot* root = GameRoot::instance(); root && root->mTipLayer) AdvertWindow::Mount(root->mTipLayer.get());
}
