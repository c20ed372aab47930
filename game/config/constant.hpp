// Constant: fixed names, numbers and pack names shared across the game. Tunable numbers
// live in the "Constant" table instead (ConfigManager::Constants, keys below).
// Durations are in seconds, sizes in interface units.
#pragma once
#include <array>
#include <string>
#include <utility>

#include "game/core/pack_names.hpp"

// Groups the shared names and numbers as static members, so no object is needed. The strings are
// inline variables, which gives the program one copy however many files include the header.
// Effect, sprite and table names are plain text, so a misspelt value still compiles and shows up
// when something looks it up.
struct Constant {
  static constexpr int GUIDE_MAX_STEP = 7;
  static inline const std::string DEFAULT_NAME = "ME";
  static inline const std::string DEFAULT_PHOTO = "";
  static inline const std::string DEFAULT_NATION = "";
  // Changing this text makes the game look under a different key, so a value stored under the old
  // one is no longer found.
  static inline const std::string LOCAL_LOGIN_CHANEL = "LOCALKEY_LOGIN_CHANEL";  // preference key
  // A string because the Item table has string keys; ConfigManager turns an integer ID of 0 into
  // "0" as well, so both spellings match.
  static inline const std::string ITEM_GOLD = "0";                               // item id of gold

  // Nine rows of seven give 63 cells; at 96.6 units a cell the full board is 676.2 wide and 869.4
  // high.
  static constexpr int MAX_ROW = 9;
  static constexpr int MAX_COLUMN = 7;
  static constexpr float TILE_SIZE = 96.6f;  // edge of one cell
  static constexpr float TILE_DROP_DURATION = 0.12f;
  static constexpr float TILE_DROP_DEL_DURATION = 0.025f;
  static constexpr float TILE_DROP_MIN_DURATION = 0.06f;
  static constexpr float SCORE_FLY_TIME = 0.3f;
  static constexpr int SCORE_BASE = 10;
  static constexpr int SCORE_GOOD = 11;
  static constexpr int SCORE_AWESOME = 12;
  static constexpr int SCORE_AMAZING = 13;
  static constexpr float SCORE_EFFECT_FLY_TIME = 0.4f;
  static constexpr float TILE_TYPE_SWITCH_Tween_TIME = 0.15f;
  static inline const std::string SCORE_EFFECT_NAME = "light_star_magic";
  static inline const std::string BUFF_EFFECT_NAME = "light_buff_magic";
  static inline const std::string BUFF_EFFECT_HELPPROP = "E_Boost_Star";
  // This is the key of a row, not an amount. ConfigManager::ConstantValue takes such keys and
  // throws when the row is missing.
  static inline const std::string PASS_REWARD = "pass_reward";  // Constant table key
  // Compiled in, while the price of a revive comes from the table row named below, so the two are
  // changed in different places.
  static constexpr int REVIVAL_STEP = 5;                        // moves added by one revive
  static inline const std::string REVIVAL_COIN = "revive_cost";  // Constant table key
  static inline const std::string LEVEL_COUNT = "level_count";   // Constant table key
  // A separate row from level_count: editing one leaves the other as it was.
  static inline const std::string LEVEL_COUNT_DISPLAY = "level_count_fake";  // Constant table key
  static inline const std::string LINK_EFFECT = "game_line";
  // The numbers at the end do not follow the order here: refresh all is 4, refresh one 3, delete
  // same colour 2, delete one 1.
  static inline const std::string REFRESH_ALL_TILE_EFFECT = "game_prop_4";
  static inline const std::string REFRESH_ONE_TILE_EFFECT = "game_prop_3";
  static constexpr float REFRESH_ONE_TILE_EFFECT_TIME = 1.0f;
  static inline const std::string DELETE_SAME_COLOR_EFFECT = "game_prop_2";
  static constexpr float DELETE_SAME_COLOR_EFFECT_TIME = 0.3f;
  static inline const std::string DELETE_ONE_TILE_EFFECT = "game_prop_1";
  static constexpr float DELETE_ONE_TILE_EFFECT_TIME = 1.0f;
  static constexpr int ROCKET_EFFECT_COUNT = 2;
  static constexpr float DEFAULT_EFFECT_TIME = 1.0f;
  static inline const std::string CREATE_BUFF_EFFECT = "game_light_common";
  static inline const std::string NORMAL_CLEAR_EFFECT = "game_light_common_2";
  static inline const std::string HORIZONTAL_CLEAR_EFFECT = "game_light_horizon";
  static inline const std::string VERTICAL_CLEAR_EFFECT = "game_light_vertical";
  static inline const std::string NEARBY_CLEAR_EFFECT = "game_light_boom";
  static inline const std::string GOOD_CLEAR = "game_honor_good";
  static inline const std::string AWESOME_CLEAR = "game_honor_awesome";
  static inline const std::string AMAZING_CLEAR = "game_honor_amazing";
  static inline const std::string BOX_EFFECT = "game_light_box";
  static inline const std::string RAINBOW_EFFECT = "game_light_rainbow";
  static constexpr float GOAL_PREVIEW_TIME = 1.5f;
  static constexpr float PREVIEW_TILE_FLY_DURATION = 0.4f;
  static constexpr float GAME_TILE_FLY_DURATION = 0.6f;
  static inline const std::string TILE_SPRITE_NAME_PREFIX = "tile_";
  // Begins with the tile_ prefix too, so a test for the shorter prefix also matches emission
  // sprites; test for this one first.
  static inline const std::string TILE_EMISSION_SPRITE_NAME_PREFIX = "tile_emission_";
  // The three thresholds themselves live in the table; the names here are just their keys.
  static inline const std::string ACHIEVE_GOOD_MIN_VALUE = "good_min";        // Constant table key
  static inline const std::string ACHIEVE_AWESOME_MIN_VALUE = "awesome_min";  // Constant table key
  static inline const std::string ACHIEVE_AMAZING_MIN_VALUE = "amazing_min";  // Constant table key

  // Argument counts of the event tables (Dat_Event::eventType).
  static constexpr int EVENT_0_PARAM = 0;
  static constexpr int EVENT_1_PARAM = 1;
  static constexpr int EVENT_2_PARAM = 2;
  static constexpr int EVENT_3_PARAM = 3;
  static constexpr int EVENT_4_PARAM = 4;

  // These are integers, while the Constant table is keyed by strings, so they do not fit
  // ConstantValue as they stand.
  static constexpr int ID_ENERGY_RECOVER = 1;
  static constexpr int ID_STARCHEST_LIMIT_STAR = 2;
  static constexpr int ID_STARCHEST_DROPID = 381;
  static constexpr int ID_GOLDPIG_MAX_LIMIT = 4;
  static constexpr int ID_GOLDPIG_MIN_LIMIT = 5;
  static constexpr int ID_GOLDPIG_SHOPID = 6;
  static constexpr int ID_GOLDPIG_SINGLE_AWARD = 7;
  static constexpr int ID_LEVELCHEST_CHESTID = 10;
  static constexpr int ID_STARCHEST_CHESTID = 11;
  static constexpr int ID_TIMECHEST_VALUE = 51;
  static constexpr int ID_TIMECHEST_LIMIT_COUNT = 52;
  static constexpr int ID_GAME_RELIFE_TIME = 53;
  static constexpr int STAR_MAX_COUNT = 20;
  static constexpr float EFFECT_LONGTIME = 200.0f;

  // Renaming the folder makes the game look elsewhere, so saves already on disk are not found.
  static inline const std::string LOCAL_DATA_PATH = "POJqOoSLojLN46o";  // save-file folder
  // References to the PackNames strings, not copies, so a pack is renamed there and the names here
  // follow.
  static inline const std::string& BUNDLE_COMMON = PackNames::COMMON;
  static inline const std::string& BUNDLE_CONFIG = PackNames::CONFIG;  // tables and level files
  static inline const std::string& BUNDLE_FONT = PackNames::FONT;
  static inline const std::string& BUNDLE_ITEM_ICON = PackNames::ITEM_ICON;
  static inline const std::string& BUNDLE_EFFECT = PackNames::EFFECT;
  static inline const std::string& BUNDLE_BATTLE = PackNames::BATTLE;
  static inline const std::string& BUNDLE_GAMEPAD = PackNames::GAMEPAD;
  static inline const std::string& BUNDLE_WELCOME = PackNames::WELCOME;
  static inline const std::string& BUNDLE_TIPS = PackNames::TIPS;

  // Board offset used when a level file gives none (x, y, z).
  static constexpr std::array<float, 3> MapOffset{0.f, 0.f, 0.f};
  // Marks "no cell" (x, y).
  static constexpr std::pair<int, int> MAXIMUM_CELL_POS{2147483647, 2147483647};
  // Equal factors keep the tile's shape: a 96.6 edge grows to 106.26 here and to 125.58 at the
  // tail scale.
  static constexpr std::array<float, 3> SELECTED_TILE_SCALE{1.1f, 1.1f, 1.1f};
  static constexpr std::array<float, 3> TAIL_TILE_SCALE{1.3f, 1.3f, 1.3f};
  static constexpr int UI_CACHE_YES = 1;
  static constexpr int UI_CACHE_NO = 0;
};
