// Row types of the configuration tables. Every row carries its key in `ID` (TBase);
// JSON keys are the field names exactly. A field a row omits keeps the default written
// here; keys that are not fields are ignored. Strings that the source leaves unset read
// as empty (there is no null string).
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

template <class K>
struct TBase {
  K ID{};
  const K& TID() const { return ID; }
  void TID(const K& id) { ID = id; }
};

struct TUIConfig : TBase<std::string> {  // key: window identifier
  std::string Name;
  int Type = 0;  // layer: 1 scene, 2 window, 3 tip
  std::string AssetBundle;
  std::string Prefab;
  int Cache = 0;  // Constant::UI_CACHE_YES keeps a scene's instance
  int Delay = 0;
  std::string SoundBG;
  int AniLoad = 0;
  int AniClose = 0;
  int UICanvas = 0;  // non-zero: game canvas; 0: interface canvas
  int UIMask = 0;    // 0 shows the dimming mask behind the window
};

struct TLanguage : TBase<int> {  // key: text id; one column per language
  std::string L_ZH_CN, L_ZH_TW, L_EN, L_ID, L_HI, L_PT, L_JP, L_RU, L_DE, L_KO, L_FR;
};

struct TAudio : TBase<int> {  // key: sound id
  std::string BundleName;
  std::string AudioName;
  int Type = 0;
};

struct TItem : TBase<std::string> {  // key: item id ("0" is gold)
  int Type = 0;    // item group
  int Name = 0;    // text id
  int DesTxt = 0;  // text id
  std::string Icon;
  int BuffId = 0;  // ItemSkill
  float Price = 0;
  int Shop = 0;        // TShop id, -1 for none
  std::string Actual;  // when set, granting this item credits `Actual` instead
};

struct TConstant : TBase<std::string> {
  int Value = 0;
};

struct TSpecialTile : TBase<int> {
  std::vector<std::vector<int>> tiles;
};

struct Dat_Drop {  // one item of a drop
  int id = 0;      // item id, looked up in TItem as decimal text
  int num = 0;
};

struct TDrop : TBase<int> {
  std::vector<Dat_Drop> Content;
};

struct TShop : TBase<int> {
  int Templet = 0;
  std::string Mark;
  int Name = 0;  // text id
  int Note = 0;  // text id
  int Shelf = 0;
  std::string Image;
  int PType = 0;  // 1: paid with Price gold; otherwise granted when taken
  float Price = 0;
  int Content = 0;  // TDrop id
  int Show = 0;
  int Sort = 0;
  std::string Brennik;  // source label for analytics
};

struct TLeaderboard : TBase<int> {  // key: 1 .. row count, one simulated rival each
  std::string Name;
  int ChangeNu = 0;
  int S1W = 0, S2W = 0, S3W = 0;
  int FStrategy = 0, FS = 0, FWait = 0;
};

struct TLevelChest : TBase<int> {
  int Level = 0;  // opens once the current level reaches it
  int DropID = 0;
};

struct TChestEffect : TBase<int> {
  int Type = 0;  // 1 package (Part1, Part2), 2 chest (Open, Close)
  std::string Part1, Part2, Open, Close;
};

// Readers used by the table loader. They throw nlohmann::json exceptions on a field of
// the wrong JSON type; the loader reports them with the table and row.
void from_json(const nlohmann::json& j, TUIConfig& r);
void from_json(const nlohmann::json& j, TLanguage& r);
void from_json(const nlohmann::json& j, TAudio& r);
void from_json(const nlohmann::json& j, TItem& r);
void from_json(const nlohmann::json& j, TConstant& r);
void from_json(const nlohmann::json& j, TSpecialTile& r);
void from_json(const nlohmann::json& j, Dat_Drop& r);
void from_json(const nlohmann::json& j, TDrop& r);
void from_json(const nlohmann::json& j, TShop& r);
void from_json(const nlohmann::json& j, TLeaderboard& r);
void from_json(const nlohmann::json& j, TLevelChest& r);
void from_json(const nlohmann::json& j, TChestEffect& r);
