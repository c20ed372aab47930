// ConnectAdverts: starts the advert network and joins it to the screens that use it: the
// level flow's rewarded-video and interstitial links (revive, chest doubling, the win,
// retry and home moments), the level state the placement rules read, and the advert
// window on the tip layer. StartGame calls it once, at the advertising step.
#pragma once

void ConnectAdverts();
