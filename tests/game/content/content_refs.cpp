/*
 * Walks parsed JSON and records what it names, without looking whether the named things exist. A
 * template is followed from object to child object, and the strings of each component are sorted
 * into assets, texts and problems; a table is followed row by row and field by field. Both ways
 * share the same string walk and the same rule for "pack/name" values. Results are appended to the
 * caller's ContentRefs, so one object can gather many templates or tables.
 */
#include "content_refs.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

#include <nlohmann/json.hpp>

namespace {

constexpr int kDefaultTextId = 10001;  // what an unset LanguageText shows

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool SaysSprite(const std::string& key) { return Lower(key).find("sprite") != std::string::npos; }

// Wider than SaysSprite and used for tables only. In templates a key such as "icon" may hold the
// path of another object, like "Frame/Icon", and must not be reported as a picture.
bool SaysPicture(const std::string& key) {
  static const std::regex kPicture("sprite|icon|image|picture", std::regex::icase);
  return std::regex_search(key, kPicture);
}

bool SaysText(const std::string& key) {
  // Name and Note must be the whole key, so "BundleName" is no text, while Txt, Text and Des count
  // anywhere in it, as in "DesTxt".
  static const std::regex kText("^(Name|Note)$|Txt|Text|Des", std::regex::icase);
  return std::regex_search(key, kText);
}

// "common/tile_0" -> {"common", "tile_0"} when "common" is a built pack.
bool SplitAssetName(const std::string& value, const std::set<std::string>& packs, std::string& pack,
                    std::string& name) {
  // Exactly one slash is allowed, so "a/b/c" is refused. "3/5" does split, but is dropped because
  // "3" is not a pack. The two outputs may be written even when the answer is false.
  const auto slash = value.find('/');
  if (slash == std::string::npos || value.find('/', slash + 1) != std::string::npos) return false;
  pack = value.substr(0, slash);
  name = value.substr(slash + 1);
  return !name.empty() && packs.count(pack) > 0;
}

// Every string below `j`, reported with the innermost key that holds it.
template <class F>
void Strings(const nlohmann::json& j, const std::string& key, F&& visit) {
  // Elements of an array keep the key of the array, so a list under "sprites" is judged like a
  // single sprite. Numbers, booleans and nulls are passed over.
  if (j.is_string()) visit(key, j.get<std::string>());
  else if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) Strings(it.value(), it.key(), visit);
  else if (j.is_array())
    for (const auto& v : j) Strings(v, key, visit);
}

void CollectComponent(const nlohmann::json& c, const std::string& where, const std::set<std::string>& packs,
                      ContentRefs& out) {
  const std::string type = c.value("type", std::string("?"));
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() == "type") continue;
    Strings(it.value(), it.key(), [&](const std::string& key, const std::string& value) {
      const std::string who = where + " " + type + "." + key;
      std::string pack, name;
      if (SplitAssetName(value, packs, pack, name))
        out.assets.push_back({who, pack, name, key == "font" ? eng::AssetKind::Font : eng::AssetKind::Sprite});
      else if (SaysSprite(key) && !value.empty())
        out.problems.push_back(who + " = \"" + value + "\": names no pack (expected \"pack/name\")");
    });
  }
  // Added on top of the generic walk, which cannot see a name split over two fields. The pack is
  // not compared with `packs`, so an unbuilt one is still recorded.
  if (type == "LanguageImage") {
    // The game always starts in English, so the English picture is the one shown.
    out.assets.push_back({where + " LanguageImage", c.value("m_lanBundleName", std::string()),
                          c.value("m_lanImageName", std::string()) + "_EN", eng::AssetKind::Sprite});
  }
  if (type == "LanguageText") {
    const auto id = c.find("m_id");
    // An m_id that is absent or not an integer falls back to the default id.
    out.texts.push_back({where + " LanguageText.m_id", id != c.end() && id->is_number_integer() ? id->get<int>()
                                                                                              : kDefaultTextId});
  }
}

void CollectObject(const nlohmann::json& o, const std::string& source, const std::string& path,
                   const std::set<std::string>& packs, ContentRefs& out) {
  if (!o.is_object()) return;
  // Names are joined from the root down, as in "Panel/Frame/Icon", so a message leads to the exact
  // object.
  const std::string here = path.empty() ? o.value("name", std::string("Object"))
                                        : path + "/" + o.value("name", std::string("Object"));
  if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
    for (const auto& c : *cs)
      if (c.is_object()) CollectComponent(c, source + ": " + here, packs, out);
  if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
    for (const auto& child : *ch) CollectObject(child, source, here, packs, out);
}

std::string RowName(const nlohmann::json& row) {
  const auto id = row.find("ID");
  if (id == row.end()) return "?";
  // String ids are quoted and others printed as JSON, so "3" and 3 can be told apart.
  return id->is_string() ? "\"" + id->get<std::string>() + "\"" : id->dump();
}

void CollectRowField(const std::string& table, const std::string& who, const std::string& key,
                     const nlohmann::json& value, const TableFields& fields, const std::set<std::string>& packs,
                     ContentRefs& out) {
  // Comes first: an integer in a text-like field is a text id and never a picture.
  if (value.is_number_integer() && SaysText(key)) {
    out.texts.push_back({who, value.get<int>()});
    return;
  }
  const auto listed = fields.spritePack.find(table + "." + key);
  Strings(value, key, [&](const std::string&, const std::string& s) {
    std::string pack, name;
    if (s.empty()) return;
    // A listed field wins over the "pack/name" rule: its whole string is the sprite's name, even
    // with a slash in it.
    if (listed != fields.spritePack.end()) out.assets.push_back({who, listed->second, s, eng::AssetKind::Sprite});
    else if (SplitAssetName(s, packs, pack, name)) out.assets.push_back({who, pack, name, eng::AssetKind::Sprite});
    else if (SaysPicture(key))
      out.problems.push_back(who + " = \"" + s + "\": a picture field whose pack the content check does not know");
  });
}

}  // namespace

void CollectTemplateRefs(const nlohmann::json& tree, const std::string& source, const std::set<std::string>& packs,
                         ContentRefs& out) {
  CollectObject(tree, source, "", packs, out);
}

void CollectTableRefs(const nlohmann::json& rows, const std::string& table, const TableFields& fields,
                      const std::set<std::string>& packs, ContentRefs& out) {
  // Also true of the discarded value a failed parse leaves, so a broken table adds nothing.
  if (!rows.is_array()) return;
  for (const auto& row : rows) {
    if (!row.is_object()) continue;
    for (auto it = row.begin(); it != row.end(); ++it) {
      if (it.key() == "ID") continue;
      const std::string who = "configs/" + table + ".json row " + RowName(row) + " " + it.key();
      CollectRowField(table, who, it.key(), it.value(), fields, packs, out);
    }
  }
}

const char* KindName(eng::AssetKind kind) {
  switch (kind) {
    case eng::AssetKind::Sprite: return "sprite";
    case eng::AssetKind::Template: return "template";
    case eng::AssetKind::Text: return "text";
    case eng::AssetKind::Font: return "font";
    case eng::AssetKind::Audio: return "sound clip";
    case eng::AssetKind::Raster: return "sprite raster";
  }
  // Reached only by a value outside the cases above.
  return "asset";
}
