// What one piece of content names of another: sprites and fonts as "pack/name", text ids,
// found by walking the JSON of a template or a table generically, so that templates and
// tables added later are checked without a change here.
//
//   ContentRefs refs;
//   CollectTemplateRefs(tree, "gamepad/GamePad.tpl.json", packNames, refs);
//   CollectTableRefs(rows, "Item", kTableFields, packNames, refs);
//
// Templates: any string "X/Y" whose X is a built pack is an asset (a font under the key
// "font", a sprite otherwise); a non-empty string under a key that says "sprite" but
// names no pack is a problem; a LanguageText names its m_id (10001 when unset), a
// LanguageImage its English picture "<m_lanImageName>_EN" of m_lanBundleName.
// Tables: "X/Y" strings as above; a field listed in TableFields names a sprite of its
// pack or a text id; any other field whose name says sprite/icon/image/picture is a
// problem, because the check cannot know its pack; an integer field named like a text
// (Name, Note, *Txt*, *Text*, *Des*) names a text id.
// Not supported: names assembled from several fields, references inside level files.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "eng/platform/packs.hpp"

struct AssetRef {
  std::string who;  // "gamepad/GamePad.tpl.json: GamePad/Top/Score Image.sprite"
  std::string pack, name;
  eng::AssetKind kind = eng::AssetKind::Sprite;
};

struct TextRef {
  std::string who;
  int id = 0;
};

struct ContentRefs {
  std::vector<AssetRef> assets;
  std::vector<TextRef> texts;
  std::vector<std::string> problems;  // references the check cannot resolve at all
};

// Which fields of which table name what: "Table.Field" -> pack of the sprite it names.
struct TableFields {
  std::map<std::string, std::string> spritePack;
};

void CollectTemplateRefs(const nlohmann::json& tree, const std::string& source, const std::set<std::string>& packs,
                         ContentRefs& out);
// `rows` is the table's JSON array; `table` its asset name ("Item").
void CollectTableRefs(const nlohmann::json& rows, const std::string& table, const TableFields& fields,
                      const std::set<std::string>& packs, ContentRefs& out);

// "sprite", "font", "template", ...: for messages.
const char* KindName(eng::AssetKind kind);
