// ChestAwardUI: the window "chestaward" that opens a chest. Its ChestAttr (parameter
// objectValue) names the look (ChestEffect row), the items and the advert placement.
//
//   closed chest, btnOpen --tap--> "Open" on the effect, 2 s, every item shows at once
//   (sound 20) --0.75 s--> "Get" for each further item, 0.75 s apart --> btnCollect and
//   btnADCollect. Collect closes; Watch Video doubles: after a completed rewarded video
//   the items are credited again and every count runs from +n to +2n over 1 s; a video
//   not watched leaves the single reward and shows toast 20038.
//
// The items are credited before the window opens, with the chest's counter
// (ChestManager::OpenBoxByDropID), so closing it early loses nothing; a doubling is
// credited under the ledger label "<placement>Double". The buttons appear when the
// reveal reaches a slot without an item: the template has more slots than the largest
// drop. Effect "E_Package_Open" for a package (Type 1, pictures Part1/Part2) or
// "E_Chest_Open" for a chest (Type 2, pictures Close/Open), from the pack "effect";
// other types show none.
#pragma once
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/routine.hpp"
#include "game/lobby/chest_manager.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/component_ui.hpp"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One reward slot: name, picture and "+count".
class ChestItemCpt : public ComponentUI {
 public:
  eng::Weak<eng::Text> objName;
  eng::Weak<eng::Image> objIcon;
  eng::Weak<eng::Text> objNum;
  int num = 0;

  static void describe(eng::FieldList<ChestItemCpt>& f);
  void Show(const Dat_Item& item);
  void ShowNum(int shown);
};

// The pictures of an opening effect, set from the ChestEffect row.
class ChestEffect : public eng::Component {
 public:
  eng::Weak<eng::Image> imgPart1, imgPart2, imgOpen, imgClose;
  static void describe(eng::FieldList<ChestEffect>& f);
};

class ChestAwardUI : public BaseUI {
 public:
  static constexpr const char* EFFECT_CHEST = "E_Chest_Open";
  static constexpr const char* EFFECT_PACKAGE = "E_Package_Open";

  eng::Weak<eng::Object> objChestEffect;
  eng::Weak<eng::Object> aniChest;
  std::vector<eng::Weak<ChestItemCpt>> objChesetItems;
  eng::Weak<eng::Button> btnOpen, btnCollect, btnADCollect;
  ChestAttr mChestAttr;
  std::vector<ChestItemCpt*> mAwardCpt;
  float mOpenTime = 1;
  float mWaitTime = 0.75f;

  static void describe(eng::FieldList<ChestAwardUI>& f);

  void OnInitAsset() override;
  void OnInitData(const Dat_UI_Param* param) override;
  void OnInitView() override;
  void OnClickOpen();
  void OnClickCollect();
  void OnClickAdCollect();

 private:
  void LoadEffect();
  void EffectTrigger(const char* trigger);
  eng::Routine Reveal();
  void OnVideoDone(bool watched);
};
