// Event identifiers of the four buses. Values are part of the game's behaviour (the
// tutorial and the developer tools raise them by number), so they never change.
// Each identifier's type names the arguments its event carries (event_id.hpp), and the
// bus checks raisers and listening methods against them; the comment says what they
// mean.
//
// The buses sit below every module, so argument types of the modules above are only
// declared here; a raiser or listener includes the full type anyway.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/event_id.hpp"

namespace eng {
class Object;
class Image;
}  // namespace eng
class BaseTile;
struct Dat_RankListItem;
struct Dat_TileLinkParam;
struct Dat_TipParam;
struct Dat_TweenBaseParam;
struct TileMapConfig_TileSet;

namespace event_args {
using StringRows = std::vector<std::vector<std::string>>;  // a level file's tileMap rows
using IntRows = std::vector<std::vector<int>>;             // a level file's sptiles rows
using BoardOffset = std::array<float, 3>;
}  // namespace event_args

// On GameController.events; the GUIDE_ rows travel on GuideManager.guideEvents.
struct ManagerEventID {
  using StringRows = event_args::StringRows;
  using IntRows = event_args::IntRows;
  using BoardOffset = event_args::BoardOffset;

  static constexpr EventId<eng::Object*> MM_SetCellParent{1001};  // parent object of the board cells
  static constexpr EventId<StringRows> MM_BuildMap{1002};  // tileMap rows
  static constexpr EventId<eng::Object*> TM_SetTileParent{2001};  // parent object of the tiles
  // tileMap rows, tileSet, sptiles rows
  static constexpr EventId<StringRows, std::vector<TileMapConfig_TileSet>, IntRows> TM_BuildTileMap{2002};
  static constexpr EventId<> TM_ClearTileMap{2003};
  static constexpr EventId<bool> TM_EnableTileButton{2004};  // tiles clickable
  static constexpr EventId<bool> TM_RefreshAllTile{2005};  // caused by a booster
  static constexpr EventId<BaseTile*> TM_RefreshOneTile{2006};  // the clicked ordinary tile
  static constexpr EventId<BaseTile*> TM_ClearSameColorTile{2007};  // the clicked ordinary tile
  static constexpr EventId<BaseTile*> TM_DeleteOneTile{2008};  // the clicked tile
  static constexpr EventId<> TM_ClearAllSkillTile{2009};  // never raised
  static constexpr EventId<> TM_CancelRemoveTile{2010};
  static constexpr EventId<IntRows> MM_BuildSpMap{2011};  // sptiles rows
  static constexpr EventId<> MM_ClearSpMap{2012};
  static constexpr EventId<std::string> GC_TryUseItem{3001};  // item id
  static constexpr EventId<> GC_ItemUsed{3002};
  static constexpr EventId<int> GC_StartGame{3003};  // level
  static constexpr EventId<std::string, int> GC_GatherGoalItem{3004};  // goal key "{0}_{1}", count
  static constexpr EventId<> GC_StepIn{3005};
  static constexpr EventId<> GC_RestartGame{3006};
  static constexpr EventId<std::uint32_t> GC_AddScore{3007};  // points
  static constexpr EventId<> GC_NextLevel{3008};
  static constexpr EventId<> GC_UpdatePassLevel{3009};
  static constexpr EventId<BoardOffset> GC_SetParentPos{3010};  // board offset
  static constexpr EventId<> GC_CancelUseItem{3011};
  static constexpr EventId<bool> GC_PlayerInputState{3012};  // input enabled
  static constexpr EventId<bool> GC_Revival{3013};  // paid with gold
  static constexpr EventId<> GC_RevivalStep{3014};
  static constexpr EventId<BoardOffset> GC_SetSpecialParentPos{3015};  // board offset
  static constexpr EventId<> GC_RecordLevelStars{3016};
  static constexpr EventId<eng::Object*> TLM_SetEffectParent{4001};  // parent object of the link lines
  static constexpr EventId<std::vector<Dat_TileLinkParam>> TLM_ShowLink{4002};
  static constexpr EventId<> TLM_ClearLink{4003};
  static constexpr EventId<> GUIDE_1_1{5001};  // never raised
  static constexpr EventId<int> GUIDE_1_2{5002};  // step index
  static constexpr EventId<int> GUIDE_1_4{5003};  // step index
  static constexpr EventId<> GUIDE_2_1{5004};  // never raised
  static constexpr EventId<int> GUIDE_2_3{5005};  // step index
  static constexpr EventId<> GUIDE_3_1{5006};  // never raised
  static constexpr EventId<int> GUIDE_3_3{5007};  // step index
  static constexpr EventId<> GUIDE_HideFinger{5008};
  static constexpr EventId<> GUIDE_ClearTarget{5009};
  static constexpr EventId<> GUIDE_HideMask{5010};
  static constexpr EventId<int> GUIDE_4_3{5011};  // step index
  static constexpr EventId<int> GUIDE_5_3{5012};  // step index
  static constexpr EventId<int> GUIDE_6_3{5013};  // step index
  static constexpr EventId<int> GUIDE_7_3{5014};  // step index
  static constexpr EventId<int> GUIDE_8_3{5015};  // step index
};

// Tutorial step triggers on GuideManager.guideEvents, no argument. The eighth step's
// trigger is the bare value 7, which has no name.
struct GuideEventID {
  static constexpr EventId<> GUIDE_STEP_1{0};
  static constexpr EventId<> GUIDE_STEP_2{1};
  static constexpr EventId<> GUIDE_STEP_3{2};
  static constexpr EventId<> GUIDE_STEP_4{3};
  static constexpr EventId<> GUIDE_STEP_5{4};
  static constexpr EventId<> GUIDE_STEP_6{5};
  static constexpr EventId<> GUIDE_STEP_7{6};
};

// On UIManager.UIevents.
struct UIEventID {
  static constexpr EventId<> RefreshItemCount{1};
  static constexpr EventId<std::string> RefreshLimit{2};  // moves left
  // list of (category, tile type, count)
  static constexpr EventId<std::vector<std::tuple<int, int, int>>> SetGoal{3};
  static constexpr EventId<int, int, int> RefreshGoal{4};  // category, tile type, count
  static constexpr EventId<Dat_TipParam> ShowTip{5};
  static constexpr EventId<> OpenWelcomeUI{6};
  static constexpr EventId<int> StartNewGame{7};  // level
  static constexpr EventId<std::string> BuyItem{8};  // never raised
  static constexpr EventId<> ShowWinPanel{9};
  static constexpr EventId<> ShowLosePanel{10};
  static constexpr EventId<std::uint32_t> RefreshScore{11};  // score
  static constexpr EventId<Dat_TweenBaseParam> PlayUITween{12};  // Dat_TweenBaseParam or a derived record
  static constexpr EventId<> ShowWinResult{13};  // never raised
  static constexpr EventId<float, float, float> ShowScoreEffect{14};  // world position; never raised
  static constexpr EventId<int> RefreshLevelShow{15};  // level
  static constexpr EventId<std::vector<std::uint32_t>> UpdateStarLimit{16};
  static constexpr EventId<> OnClickLevel{17};
  // highlighted icon, tip text, item name, icon name
  static constexpr EventId<eng::Image*, std::string, std::string, std::string> ShowItemMask{18};
  static constexpr EventId<> HideItemMask{19};
  static constexpr EventId<> ShowStepTip{20};
  static constexpr EventId<> HideStepTip{21};
  static constexpr EventId<> PROP_SELECT{22};  // never raised
  static constexpr EventId<> PROP_REFRESHCOUNT{23};
  static constexpr EventId<> PROP_REFRESHVIEW{24};
  static constexpr EventId<> ON_ITEM_CHANGE{25};
  static constexpr EventId<> LOSESETTLE_REFRESH{26};
  static constexpr EventId<> ShowLastChance{27};
  // stars gained, the leaderboard
  static constexpr EventId<int, std::vector<Dat_RankListItem>> RefreshRankList{28};
  static constexpr EventId<> PLAYER_STAR_CHANGE{29};
  static constexpr EventId<> PLAYER_STARCHEST_CHANGE{30};
  static constexpr EventId<> PLAYER_LEVEL_CHANGE{31};
  static constexpr EventId<> PLAYER_LEVELCHEST_CHANGE{32};
  static constexpr EventId<> ON_UI_PAGE_CHANGE{33};  // never raised
  static constexpr EventId<bool> PLAYER_STAR_FULL{34};
};

// On ClockManager.eventManager, beside the timed-event identifiers callers choose.
struct ClockEventID {
  static constexpr EventId<> NEW_DAY{1};
};
