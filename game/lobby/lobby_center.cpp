/*
 * Sets up the lobby window and passes page changes on to its parts. Set-up places the pages,
 * collects their page components and subscribes to the pager. From then on OnPageChanged updates
 * the shared current page, the pages' active flags, the queued jump callbacks and the star flight.
 * JumpToPage queues its callback for that event, or runs the same handling itself when the page is
 * already in view.
 */
#include "game/lobby/lobby_center.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "game/lobby/chest_parts.hpp"
#include "game/lobby/lobby_menu.hpp"
#include "game/lobby/lobby_scroll.hpp"
#include "game/lobby/main_ui.hpp"

void LobbyCenter::describe(eng::FieldList<LobbyCenter>& f) {
  f.inherit<BaseUI>()
      .field("setBtn", &LobbyCenter::setBtn)
      .field("mainUI", &LobbyCenter::mainUI)
      .field("pages", &LobbyCenter::pages)
      .field("lobbyTopRoot", &LobbyCenter::lobbyTopRoot)
      .field("scrollControl", &LobbyCenter::scrollControl)
      .field("contentTrans", &LobbyCenter::contentTrans);
}

void LobbyCenter::OnInitAsset() { RegAssetBundle("shop"); }

void LobbyCenter::OnInitView() {
  menu = object()->getComponentInChildren<LobbyMenu>(true);
  starChest = object()->getComponentInChildren<ChestStarCpt>(true);
  AdaptPages();
  LoadContent();
  RegisterEvents();
  eng::Weak<MainUI> main = mainUI;
  AddClick(setBtn.get(), [main] { if (MainUI* m = main.get()) m->ClickSettingButton(); }, 1005);
}

void LobbyCenter::AdaptPages() {
  const int n = int(pages.size());
  if (eng::Object* content = contentTrans.get())
    content->setSizeDelta({n * kPageWidth, content->sizeDelta().y});
  for (int i = 0; i < n; ++i) {
    eng::Object* page = pages[i].get();
    if (!page) continue;
    // Anchored to the content's centre line and stretched vertically, so a height delta of 0 means
    // full content height.
    page->setAnchors({0.5f, 0}, {0.5f, 1});
    page->setSizeDelta({kPageWidth, 0});
    // n / 2 is integer division: three pages give 1, hence x = -1024, 0 and 1024.
    page->setAnchoredPosition({-(n / 2) * kPageWidth + i * kPageWidth, page->anchoredPosition().y});
    page->setName(LobbyPageName(i));
  }
}

void LobbyCenter::LoadContent() {
  pageContents.clear();
  for (std::size_t i = 0; i < std::size(pageBundleNames) && i < pages.size(); ++i) {
    eng::Object* page = pages[i].get();
    // A missing page still takes a null slot, because OnPageChanged matches slots to page numbers
    // by index.
    pageContents.push_back(page ? page->getComponent<BaseLobbyPage>() : nullptr);
  }
}

void LobbyCenter::RegisterEvents() {
  LobbyScrollControl* control = scrollControl.get();
  if (!control) return;
  // The listener holds a weak handle, so a page change raised after the lobby is gone is ignored.
  eng::Weak<LobbyCenter> self(this);
  control->OnPageChanged.addListener([self](LobbyPageType page) {
    if (LobbyCenter* lobby = self.get()) lobby->OnPageChanged(page);
  });
}

void LobbyCenter::OnPageChanged(LobbyPageType lobbyPage) {
  mNowPage = lobbyPage;
  for (std::size_t i = 0; i < pageContents.size(); ++i)
    if (BaseLobbyPage* page = pageContents[i].get()) page->OnPageActive(int(i) == int(lobbyPage));
  std::vector<std::function<void()>> waiting;
  // Emptied before the loop, so a callback that calls JumpToPage adds to a fresh list and not to
  // the one being walked.
  waiting.swap(jumpCallbacks);
  for (auto& callback : waiting)
    if (callback) callback();
  if (lobbyPage == LobbyPageType::Main)
    if (ChestStarCpt* chest = starChest.get()) chest->ShowStarFly();
}

void LobbyCenter::ControlUI(bool visible) { object()->setActive(visible); }

void LobbyCenter::JumpToPage(LobbyPageType lobbyPage, std::function<void()> callback) {
  if (LobbyMenu* m = menu.get()) m->JumpToItem(int(lobbyPage));
  LobbyScrollControl* control = scrollControl.get();
  // Asks the scrollbar where the pager is now, which can differ from mNowPage during a snap. At
  // value 0.3 the answer is Shop, so a jump to Main waits for the page change.
  const LobbyPageType present = control ? control->GetLobbyPage(LobbyScrollControl::kPresentValue) : mNowPage;
  if (lobbyPage != present) {
    jumpCallbacks.push_back(std::move(callback));
    return;
  }
  if (callback) callback();
  jumpCallbacks.clear();
  OnPageChanged(lobbyPage);
}
