/*
 * Fills each table row from its JSON object, one ReadField call per column. The JSON library finds
 * these overloads by argument type, which is why they sit in the same namespace as the row types
 * and why a row can contain lists of other rows. No value is checked for range or meaning here,
 * and a misspelled key goes unnoticed because the field just keeps its default.
 */
#include "game/config/table_rows.hpp"

#include "game/core/json_fields.hpp"

using nlohmann::json;

// The "ID" key is read by the table loader, which knows the key type.

void from_json(const json& j, TUIConfig& r) {
  ReadField(j, "Name", r.Name);
  ReadField(j, "Type", r.Type);
  ReadField(j, "AssetBundle", r.AssetBundle);
  ReadField(j, "Prefab", r.Prefab);
  ReadField(j, "Cache", r.Cache);
  ReadField(j, "Delay", r.Delay);
  ReadField(j, "SoundBG", r.SoundBG);
  ReadField(j, "AniLoad", r.AniLoad);
  ReadField(j, "AniClose", r.AniClose);
  ReadField(j, "UICanvas", r.UICanvas);
  // A row without this key gets 0, which means the mask is shown.
  ReadField(j, "UIMask", r.UIMask);
}

void from_json(const json& j, TLanguage& r) {
  ReadField(j, "L_ZH_CN", r.L_ZH_CN);
  ReadField(j, "L_ZH_TW", r.L_ZH_TW);
  ReadField(j, "L_EN", r.L_EN);
  // A text column like its neighbours, not the row key "ID". GetText has no case that returns L_ID
  // or L_HI.
  ReadField(j, "L_ID", r.L_ID);
  ReadField(j, "L_HI", r.L_HI);
  ReadField(j, "L_PT", r.L_PT);
  ReadField(j, "L_JP", r.L_JP);
  ReadField(j, "L_RU", r.L_RU);
  ReadField(j, "L_DE", r.L_DE);
  ReadField(j, "L_KO", r.L_KO);
  ReadField(j, "L_FR", r.L_FR);
}

void from_json(const json& j, TAudio& r) {
  ReadField(j, "BundleName", r.BundleName);
  ReadField(j, "AudioName", r.AudioName);
  ReadField(j, "Type", r.Type);
}

void from_json(const json& j, TItem& r) {
  ReadField(j, "Type", r.Type);
  ReadField(j, "Name", r.Name);
  ReadField(j, "DesTxt", r.DesTxt);
  ReadField(j, "Icon", r.Icon);
  ReadField(j, "BuffId", r.BuffId);
  ReadField(j, "Price", r.Price);
  ReadField(j, "Shop", r.Shop);
  ReadField(j, "Actual", r.Actual);
}

void from_json(const json& j, TConstant& r) { ReadField(j, "Value", r.Value); }

// The inner lists may differ in length; nothing here makes them rectangular.
void from_json(const json& j, TSpecialTile& r) { ReadField(j, "tiles", r.tiles); }

void from_json(const json& j, Dat_Drop& r) {
  ReadField(j, "id", r.id);
  ReadField(j, "num", r.num);
}

// Each list element goes through the Dat_Drop reader above: [{"id": 3, "num": 2}] gives one entry
// with id 3 and num 2.
void from_json(const json& j, TDrop& r) { ReadField(j, "Content", r.Content); }

void from_json(const json& j, TShop& r) {
  ReadField(j, "Templet", r.Templet);
  ReadField(j, "Mark", r.Mark);
  ReadField(j, "Name", r.Name);
  ReadField(j, "Note", r.Note);
  ReadField(j, "Shelf", r.Shelf);
  ReadField(j, "Image", r.Image);
  ReadField(j, "PType", r.PType);
  ReadField(j, "Price", r.Price);
  // A single drop id, unlike the "Content" of TDrop, which is the list itself.
  ReadField(j, "Content", r.Content);
  ReadField(j, "Show", r.Show);
  ReadField(j, "Sort", r.Sort);
  ReadField(j, "Brennik", r.Brennik);
}

void from_json(const json& j, TLeaderboard& r) {
  ReadField(j, "Name", r.Name);
  ReadField(j, "ChangeNu", r.ChangeNu);
  ReadField(j, "S1W", r.S1W);
  ReadField(j, "S2W", r.S2W);
  ReadField(j, "S3W", r.S3W);
  ReadField(j, "FStrategy", r.FStrategy);
  ReadField(j, "FS", r.FS);
  ReadField(j, "FWait", r.FWait);
}

void from_json(const json& j, TLevelChest& r) {
  ReadField(j, "Level", r.Level);
  ReadField(j, "DropID", r.DropID);
}

// Reads all four names whatever Type says, so the pair that a row leaves out stays empty.
void from_json(const json& j, TChestEffect& r) {
  ReadField(j, "Type", r.Type);
  ReadField(j, "Part1", r.Part1);
  ReadField(j, "Part2", r.Part2);
  ReadField(j, "Open", r.Open);
  ReadField(j, "Close", r.Close);
}
