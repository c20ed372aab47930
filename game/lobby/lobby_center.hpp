// LobbyCenter: the lobby, scene window "welcome". Three full-width pages (shop, main,
// rank) side by side in a horizontal pager (LobbyScrollControl), the bottom menu
// (LobbyMenu) and the main controller (MainUI) with its level map and settings panel.
//
//   LobbyCenter::GetNowPage(LobbyPageType::Main)   // the page last reported as in view
//   lobby->JumpToPage(LobbyPageType::Rank, [] { ... });  // runs at the next page change
//
// Set-up (OnInitView): finds the menu, lays the pages out 1024 wide at x = -1024, 0, 1024
// (renamed "Shop", "Main", "Rank", stretched to the content's height), collects each
// page's BaseLobbyPage, listens to the pager's page changes and binds the settings button
// (sound 1005). OnInitAsset keeps the pack "shop" loaded while the lobby lives.
// Turning to the main page flies in the stars still waiting (ChestStarCpt::ShowStarFly),
// as the lobby's activation on that page does.
// Every page object must carry a BaseLobbyPage.
// Not supported: pages added after set-up.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/lobby/lobby_page.hpp"
#include "game/ui/base_ui.hpp"

namespace eng {
class Button;
}
class LobbyMenu;
class LobbyScrollControl;
class MainUI;

class ChestStarCpt;

class LobbyCenter : public BaseUI {
 public:
  static constexpr float kPageWidth = 1024;
  static inline const char* const pageBundleNames[] = {"ShopPage", "MainPage", "RankPage"};

  eng::Weak<eng::Button> setBtn;
  eng::Weak<MainUI> mainUI;
  std::vector<eng::Weak<eng::Object>> pages;  // page order
  eng::Weak<eng::Object> lobbyTopRoot;
  eng::Weak<LobbyScrollControl> scrollControl;
  eng::Weak<eng::Object> contentTrans;
  std::vector<std::function<void()>> jumpCallbacks;
  eng::Weak<LobbyMenu> menu;
  std::vector<eng::Weak<BaseLobbyPage>> pageContents;
  eng::Weak<ChestStarCpt> starChest;  // the main page's star chest, found at set-up
  static inline LobbyPageType mNowPage = LobbyPageType::Shop;

  static void describe(eng::FieldList<LobbyCenter>& f);

  void OnInitAsset() override;
  void OnInitView() override;
  void AdaptPages();
  void LoadContent();
  void RegisterEvents();
  void OnPageChanged(LobbyPageType lobbyPage);
  void ControlUI(bool visible);
  void JumpToPage(LobbyPageType lobbyPage, std::function<void()> callback);
  static bool GetNowPage(LobbyPageType type) { return mNowPage == type; }
};
