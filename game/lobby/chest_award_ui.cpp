#include "game/lobby/chest_award_ui.hpp"

#include <string>

#include "eng/core/object.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/config/constant.hpp"
#include "game/config/language_manager.hpp"
#include "game/core/asset_manager.hpp"
#include "game/level/level_links.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/presentation/tween_manager.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/ui_manager.hpp"

namespace {

constexpr const char* kChestPack = "chest";  // the window's own pack
constexpr float kOpenWait = 2.f;
constexpr float kDoubleSeconds = 1.f;
constexpr int kVideoLevelBox = 12;  // VEDIO_LEVELBOX
constexpr int kVideoStarBox = 7;    // VEDIO_STARBOX

void Show(eng::Button* button, bool shown) {
  if (button) button->object()->setActive(shown);
}

// An empty name in the row keeps the picture that the template came with.
void SetPicture(const eng::Weak<eng::Image>& image, const std::string& name) {
  if (eng::Image* img = image.get(); img && !name.empty()) img->setSprite(kChestPack, name);
}

}  // namespace

// ---- ChestItemCpt ----

void ChestItemCpt::describe(eng::FieldList<ChestItemCpt>& f) {
  f.field("objName", &ChestItemCpt::objName).field("objIcon", &ChestItemCpt::objIcon).field("objNum", &ChestItemCpt::objNum);
}

void ChestItemCpt::Show(const Dat_Item& item) {
  if (eng::Text* name = objName.get(); name && item.config) name->setText(LanguageManager::instance().GetText(item.config->Name));
  if (eng::Image* icon = objIcon.get()) icon->setSprite(item.Sprite());
  num = item.num;
  ShowNum(num);
}

// Changes the label only, not num, so the count-up can pass through values such as +4 without
// touching the amount the slot holds.
void ChestItemCpt::ShowNum(int shown) {
  if (eng::Text* label = objNum.get()) label->setText("+" + std::to_string(shown));
}

// ---- ChestEffect ----

void ChestEffect::describe(eng::FieldList<ChestEffect>& f) {
  f.field("imgPart1", &ChestEffect::imgPart1)
      .field("imgPart2", &ChestEffect::imgPart2)
      .field("imgOpen", &ChestEffect::imgOpen)
      .field("imgClose", &ChestEffect::imgClose);
}

// ---- ChestAwardUI ----

void ChestAwardUI::describe(eng::FieldList<ChestAwardUI>& f) {
  f.field("objChestEffect", &ChestAwardUI::objChestEffect)
      .field("objChesetItems", &ChestAwardUI::objChesetItems)
      .field("btnOpen", &ChestAwardUI::btnOpen)
      .field("btnCollect", &ChestAwardUI::btnCollect)
      .field("btnADCollect", &ChestAwardUI::btnADCollect)
      .field("mOpenTime", &ChestAwardUI::mOpenTime)
      .field("mWaitTime", &ChestAwardUI::mWaitTime);
}

void ChestAwardUI::OnInitAsset() {
  RegAssetBundle(Constant::BUNDLE_EFFECT);
  RegAssetBundle(Constant::BUNDLE_ITEM_ICON);
}

void ChestAwardUI::OnInitData(const Dat_UI_Param* param) {
  // Without a ChestAttr the default one stays, with no items, so nothing is credited.
  if (const ChestAttr* attr = param ? param->Object<ChestAttr>() : nullptr) mChestAttr = *attr;
}

void ChestAwardUI::OnInitView() {
  mAwardCpt.clear();
  for (const eng::Weak<ChestItemCpt>& slot : objChesetItems)
    if (ChestItemCpt* cpt = slot.get()) mAwardCpt.push_back(cpt);
  Show(btnOpen.get(), true);
  Show(btnCollect.get(), false);
  Show(btnADCollect.get(), false);
  AddClick(btnOpen.get(), [this] { OnClickOpen(); }, 1005);
  AddClick(btnCollect.get(), [this] { OnClickCollect(); }, 1005);
  AddClick(btnADCollect.get(), [this] { OnClickAdCollect(); }, 1005);
  LoadEffect();
}

// The effect templates keep only their animator on the root, so the picture links are
// added here, found by the names the templates give the pictures.
void ChestAwardUI::LoadEffect() {
  const TChestEffect& row = mChestAttr.effect;
  // The type picks the template: 1 gives the package, 2 the chest, and any other value gives null,
  // which ends the method with aniChest unset.
  const char* name = row.Type == ChestType::PACKAGE ? EFFECT_PACKAGE : row.Type == ChestType::CHEST ? EFFECT_CHEST : nullptr;
  eng::Object* parent = objChestEffect.get();
  if (!name || !parent) return;
  eng::Object* effect = AssetManager::instance().LoadTemplate(Constant::BUNDLE_EFFECT, name, parent);
  if (!effect) return;
  aniChest = effect->weak();
  ChestEffect* pictures = effect->addComponent<ChestEffect>();
  // Paths are relative to the effect's root, as in "Body/Box/imgOpen". A picture that is not found
  // gives a null link, which SetPicture skips.
  auto image = [effect](const char* path) {
    eng::Object* o = effect->find(std::string("Body/Box/") + path);
    return o ? o->getComponent<eng::Image>() : nullptr;
  };
  pictures->imgPart1 = image("imgPart1");
  pictures->imgPart2 = image("imgPart2");
  pictures->imgOpen = image("imgOpen");
  pictures->imgClose = image("imgClose");
  if (row.Type == ChestType::PACKAGE) {
    SetPicture(pictures->imgPart1, row.Part1);
    SetPicture(pictures->imgPart2, row.Part2);
  } else {
    SetPicture(pictures->imgOpen, row.Open);
    SetPicture(pictures->imgClose, row.Close);
  }
}

// Does nothing when no effect was loaded; Reveal then still keeps its waits and shows the items
// without the animation.
void ChestAwardUI::EffectTrigger(const char* trigger) {
  if (eng::Object* effect = aniChest.get())
    if (eng::Animator* animator = effect->getComponent<eng::Animator>()) animator->setTrigger(trigger);
}

void ChestAwardUI::OnClickOpen() {
  AudioManager::instance().PlaySound(21);
  startRoutine(Reveal());
  // Hiding the button keeps a second tap from starting another Reveal beside the running one.
  Show(btnOpen.get(), false);
}

eng::Routine ChestAwardUI::Reveal() {
  const std::size_t slots = mAwardCpt.size();
  const std::size_t items = mChestAttr.items.size();
  // With 3 items, 5 slots and the default mWaitTime, all items appear at 2 s, "Get" fires at 2.75
  // s and 3.5 s, and the buttons come at 4.25 s, when i reaches 3. The buttons depend on finding a
  // slot without an item, so the template needs at least one slot more than the items.
  for (std::size_t i = 0; i < slots; ++i) {
    if (i >= items) {
      Show(btnCollect.get(), true);
      Show(btnADCollect.get(), true);
      AnalyticsAd(mChestAttr.adPlaceMent, "Ad_Exposure");
      co_return;
    }
    if (i == 0) {
      EffectTrigger("Open");
      co_await eng::waitSeconds(kOpenWait);
      AudioManager::instance().PlaySound(20);
      // All slots are set in the first pass, and those without an item stay inactive. OnVideoDone
      // relies on that state to tell which slots hold a reward.
      for (std::size_t j = 0; j < slots; ++j) {
        ChestItemCpt* slot = mAwardCpt[j];
        slot->object()->setActive(false);
        if (j < items) {
          slot->Show(mChestAttr.items[j]);
          slot->object()->setActive(true);
        }
      }
    } else {
      AudioManager::instance().PlaySound(20);
      EffectTrigger("Get");
    }
    co_await eng::waitSeconds(mWaitTime);
  }
}

void ChestAwardUI::OnClickCollect() {
  AudioManager::instance().PlaySound(1);
  RemoveSelf();
}

void ChestAwardUI::OnClickAdCollect() {
  AudioManager::instance().PlaySound(1);
  AnalyticsAd(mChestAttr.adPlaceMent, "Ad_Click");
  const int kind = mChestAttr.adPlaceMent == "LevelBox" ? kVideoLevelBox : kVideoStarBox;
  // The video can outlast the window, so the callback holds a weak link; if the window has gone by
  // then, no second credit is made.
  eng::Weak<ChestAwardUI> self(this);
  ShowRewardedVideo(kind, [self](bool watched) {
    if (ChestAwardUI* window = self.get()) window->OnVideoDone(watched);
  });
}

void ChestAwardUI::OnVideoDone(bool watched) {
  if (!watched) {
    UIManager::Toast(LanguageManager::instance().GetText(20038));
    return;
  }
  Show(btnADCollect.get(), false);
  // A ledger label of its own: a doubling is paid by the advert, not by a saved counter.
  ItemManager::instance().AddItems(mChestAttr.items, mChestAttr.adPlaceMent, mChestAttr.adPlaceMent + "Double");
  for (ChestItemCpt* slot : mAwardCpt) {
    if (!slot->object()->activeSelf()) continue;
    const int from = slot->num;
    slot->num = from * 2;
    eng::Weak<ChestItemCpt> weak(slot);
    TweenManager::instance().SetTween(slot->object()).DOToRiseNum(from, from * 2, kDoubleSeconds, [weak](int n) {
      if (ChestItemCpt* s = weak.get()) s->ShowNum(n);
    });
  }
}
