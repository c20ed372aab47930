// The two chests on the lobby's main page (parts of the lobby window, on boxStar and
// boxLevel of its template).
//
// ChestStarCpt, the star chest: the meter ("n/20" and a filled bar), the count badge of
// star chests waiting (shown when there is one) and the chest, which wobbles with sound
// 22 while a chest waits. Each time the lobby becomes active (opened, or back from a
// level) on its main page, the stars earned since it last showed them fly into the
// meter, one star object per star (more stars than objects fly as many as there are
// objects; the rest are on the meter already). A star object's clips raise "start",
// "dofly" and "arrive" (HxAnimatorEvent); each arrival checks the meter once, so a meter
// past 20 turns into a star chest when the first star lands. Tapping the chest opens a
// waiting star chest (toast 20033 when none waits).
//
// ChestLevelCpt, the level chest: "TO LEVEL n" until the current level reaches the next
// LevelChest row's Level, then "CLICK" and a wobble with sound 19; tapping it opens the
// row's drop (toast 20034 too early).
//
// Both tap sounds are 1005 (button) then 1; both wobbles start 0.2 s after a refresh.
#pragma once
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/ui/component_ui.hpp"

namespace eng {
class Animator;
class Button;
class Image;
class Text;
}  // namespace eng
class ChestHelper;
class StarHelper;

class ChestStarCpt : public ComponentUI {
 public:
  struct FlyStatu {
    static constexpr const char* IDLE = "idle";
    static constexpr const char* START = "start";
    static constexpr const char* DOFLY = "dofly";
    static constexpr const char* FLY = "fly";
    static constexpr const char* ARRIVE = "arrive";
  };

  eng::Weak<eng::Object> objStarBox;
  eng::Weak<eng::Text> textStarCount, textStarChestCount;
  eng::Weak<eng::Image> imgStarBar;
  eng::Weak<eng::Animator> aniStarChest, aniStarAward;
  eng::Weak<eng::Object> objStarRoot;
  std::vector<eng::Weak<eng::Animator>> objStarItems;
  eng::Weak<eng::Button> btnOpenBox;

  static void describe(eng::FieldList<ChestStarCpt>& f);

  void OnInit() override;
  void OnInitData() override;
  void OnInitView() override;
  void OnInitEvent() override;
  void OnActive() override;
  void OnClickOpenBox();
  void ShowStarFly();
  void RefreshStar();
  void RefreshChest();
  void PlayFullAni(bool full);

 protected:
  void onDisable() override;

 private:
  void OnStarEvent(eng::Object* star, const std::string& name);

  StarHelper* mStarHelper = nullptr;
  ChestHelper* mStarChest = nullptr;
  int mFlying = 0;  // stars started and not landed
};

class ChestLevelCpt : public ComponentUI {
 public:
  eng::Weak<eng::Button> btnOpenBox;
  eng::Weak<eng::Text> textLevel;
  eng::Weak<eng::Object> aniChestLevel;
  eng::Weak<eng::Animator> aniLevelAward;

  static void describe(eng::FieldList<ChestLevelCpt>& f);

  void OnInit() override;
  void OnInitData() override;
  void OnInitView() override;
  void OnInitEvent() override;
  void OnActive() override { Refresh(); }
  void OnClickOpenBox();
  void Refresh();

 private:
  ChestHelper* mLevelChest = nullptr;
};
