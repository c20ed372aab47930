// Event identifiers of the four buses. Values are part of the game's behaviour (the
// tutorial and the developer tools raise them by number), so they never change.
// Arguments are listed after each identifier; "-" marks an identifier nobody raises.
#pragma once

// On GameController.events; the GUIDE_ rows travel on GuideManager.guideEvents.
struct ManagerEventID {
  static constexpr int MM_SetCellParent = 1001;        // parent object of the board cells
  static constexpr int MM_BuildMap = 1002;             // tileMap rows
  static constexpr int TM_SetTileParent = 2001;        // parent object of the tiles
  static constexpr int TM_BuildTileMap = 2002;         // tileMap rows, tileSet, sptiles rows
  static constexpr int TM_ClearTileMap = 2003;         // none
  static constexpr int TM_EnableTileButton = 2004;     // bool: tiles clickable
  static constexpr int TM_RefreshAllTile = 2005;       // bool: caused by a booster
  static constexpr int TM_RefreshOneTile = 2006;       // the clicked ordinary tile
  static constexpr int TM_ClearSameColorTile = 2007;   // the clicked ordinary tile
  static constexpr int TM_DeleteOneTile = 2008;        // the clicked tile
  static constexpr int TM_ClearAllSkillTile = 2009;    // -
  static constexpr int TM_CancelRemoveTile = 2010;     // none
  static constexpr int MM_BuildSpMap = 2011;           // sptiles rows
  static constexpr int MM_ClearSpMap = 2012;           // none
  static constexpr int GC_TryUseItem = 3001;           // string: item id
  static constexpr int GC_ItemUsed = 3002;             // none
  static constexpr int GC_StartGame = 3003;            // int: level
  static constexpr int GC_GatherGoalItem = 3004;       // string: goal key "{0}_{1}", int: count
  static constexpr int GC_StepIn = 3005;               // none
  static constexpr int GC_RestartGame = 3006;          // none
  static constexpr int GC_AddScore = 3007;             // unsigned int: points
  static constexpr int GC_NextLevel = 3008;            // none
  static constexpr int GC_UpdatePassLevel = 3009;      // none
  static constexpr int GC_SetParentPos = 3010;         // 3 floats: board offset
  static constexpr int GC_CancelUseItem = 3011;        // none
  static constexpr int GC_PlayerInputState = 3012;     // bool: input enabled
  static constexpr int GC_Revival = 3013;              // bool: paid with gold
  static constexpr int GC_RevivalStep = 3014;          // none
  static constexpr int GC_SetSpecialParentPos = 3015;  // 3 floats: board offset
  static constexpr int GC_RecordLevelStars = 3016;     // none
  static constexpr int TLM_SetEffectParent = 4001;     // parent object of the link lines
  static constexpr int TLM_ShowLink = 4002;            // list of Dat_TileLinkParam
  static constexpr int TLM_ClearLink = 4003;           // none
  static constexpr int GUIDE_1_1 = 5001;               // -
  static constexpr int GUIDE_1_2 = 5002;               // int: step index
  static constexpr int GUIDE_1_4 = 5003;               // int: step index
  static constexpr int GUIDE_2_1 = 5004;               // -
  static constexpr int GUIDE_2_3 = 5005;               // int: step index
  static constexpr int GUIDE_3_1 = 5006;               // -
  static constexpr int GUIDE_3_3 = 5007;               // int: step index
  static constexpr int GUIDE_HideFinger = 5008;        // none
  static constexpr int GUIDE_ClearTarget = 5009;       // none
  static constexpr int GUIDE_HideMask = 5010;          // none
  static constexpr int GUIDE_4_3 = 5011;               // int: step index
  static constexpr int GUIDE_5_3 = 5012;               // int: step index
  static constexpr int GUIDE_6_3 = 5013;               // int: step index
  static constexpr int GUIDE_7_3 = 5014;               // int: step index
  static constexpr int GUIDE_8_3 = 5015;               // int: step index
};

// Tutorial step triggers on GuideManager.guideEvents, no argument. The eighth step's
// trigger is the bare value 7, which has no name.
struct GuideEventID {
  static constexpr int GUIDE_STEP_1 = 0;
  static constexpr int GUIDE_STEP_2 = 1;
  static constexpr int GUIDE_STEP_3 = 2;
  static constexpr int GUIDE_STEP_4 = 3;
  static constexpr int GUIDE_STEP_5 = 4;
  static constexpr int GUIDE_STEP_6 = 5;
  static constexpr int GUIDE_STEP_7 = 6;
};

// On UIManager.UIevents.
struct UIEventID {
  static constexpr int RefreshItemCount = 1;          // none
  static constexpr int RefreshLimit = 2;              // string: moves left
  static constexpr int SetGoal = 3;                   // list of (category, tile type, count)
  static constexpr int RefreshGoal = 4;               // three ints
  static constexpr int ShowTip = 5;                   // Dat_TipParam
  static constexpr int OpenWelcomeUI = 6;             // none
  static constexpr int StartNewGame = 7;              // int: level
  static constexpr int BuyItem = 8;                   // string (never raised)
  static constexpr int ShowWinPanel = 9;              // none
  static constexpr int ShowLosePanel = 10;            // none
  static constexpr int RefreshScore = 11;             // unsigned int: score
  static constexpr int PlayUITween = 12;              // Dat_TweenBaseParam or a derived record
  static constexpr int ShowWinResult = 13;            // none (never raised)
  static constexpr int ShowScoreEffect = 14;          // 3 floats (never raised)
  static constexpr int RefreshLevelShow = 15;         // int: level
  static constexpr int UpdateStarLimit = 16;          // list of unsigned ints
  static constexpr int OnClickLevel = 17;             // none
  static constexpr int ShowItemMask = 18;             // image, three strings
  static constexpr int HideItemMask = 19;             // none
  static constexpr int ShowStepTip = 20;              // none
  static constexpr int HideStepTip = 21;              // none
  static constexpr int PROP_SELECT = 22;              // -
  static constexpr int PROP_REFRESHCOUNT = 23;        // none
  static constexpr int PROP_REFRESHVIEW = 24;         // none
  static constexpr int ON_ITEM_CHANGE = 25;           // none
  static constexpr int LOSESETTLE_REFRESH = 26;       // none
  static constexpr int ShowLastChance = 27;           // none
  static constexpr int RefreshRankList = 28;          // int, list of rank entries
  static constexpr int PLAYER_STAR_CHANGE = 29;       // none
  static constexpr int PLAYER_STARCHEST_CHANGE = 30;  // none
  static constexpr int PLAYER_LEVEL_CHANGE = 31;      // none
  static constexpr int PLAYER_LEVELCHEST_CHANGE = 32; // none
  static constexpr int ON_UI_PAGE_CHANGE = 33;        // -
  static constexpr int PLAYER_STAR_FULL = 34;         // bool
};

// On ClockManager.eventManager, beside the timed-event identifiers callers choose.
struct ClockEventID {
  static constexpr int NEW_DAY = 1;  // none
};
