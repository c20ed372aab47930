/*
 * Turns the saved records into one-line JSON text and back. For writing, a record's fields become
 * a Json value, dictionaries are filled straight into the object's storage, and Text dumps the
 * result. Reading goes through Parse: ParseOrdered feeds the text to OrderedBuilder, the Fields
 * overload for the record type copies the known keys into a fresh record, and only a complete
 * record replaces the caller's. The two directions share nothing but their key strings, so a field
 * added or renamed in a ToJsonText needs the same key in the matching Fields.
 */
#include "game/data/data_records.hpp"

#include "eng/core/json_parse.hpp"
#include "game/core/json_fields.hpp"

using Json = nlohmann::ordered_json;

// Only sets room aside for ten entries; the map stays empty, and the other fields keep their
// member initialisers.
void Dat_LevelInfo::Init(bool) { levelStarMapping.reserve(10); }

// ---- writing ----

// At namespace scope (not in the anonymous namespace) so that argument lookup finds them.
static void to_json(Json& j, const Level& r) { j = Json{{"mapID", r.mapID}, {"star", r.star}}; }

static void to_json(Json& j, const Dat_RankListItem& r) {
  j = Json{{"name", r.name}, {"starsCount", r.starsCount}, {"ChangeNum", r.ChangeNum}, {"s1w", r.s1w},
           {"s2w", r.s2w}, {"s3w", r.s3w}, {"FStrategy", r.FStrategy}, {"FS", r.FS}, {"FWait", r.FWait}};
}

namespace {

// Keys of an OrderedDict are unique, so the entries go straight into the object's
// vector: Json's own insert looks each key up first, which is quadratic in the entries.
using Entries = Json::object_t::Container;

// Writes past Json's duplicate check, which holds only because the source is an OrderedDict; a
// container with repeated keys would give an object with repeated keys. Json(v) goes through
// to_json for a Level, so the entry "3" -> Level{3, 2} becomes "3":{"mapID":3,"star":2}.
template <class V>
Json DictJson(const OrderedDict<std::string, V>& d) {
  Json j = Json::object();
  Entries& entries = *j.get_ptr<Json::object_t*>();
  entries.reserve(d.size());
  for (const auto& [k, v] : d) entries.emplace_back(k, Json(v));
  return j;
}

// Same direct fill one level up: each label's inner dictionary goes through DictJson, giving for
// example {"StarBox":{"7":2}} for two of item 7 under that label.
Json GrantsJson(const GrantTotals& g) {
  Json j = Json::object();
  Entries& entries = *j.get_ptr<Json::object_t*>();
  entries.reserve(g.size());
  for (const auto& [label, counts] : g) entries.emplace_back(label, DictJson(counts));
  return j;
}

// An empty total is left out, so a record that never granted reads as it always did.
Json WithGrants(Json j, const char* key, const GrantTotals& g) {
  // A new key in an ordered_json is appended, so the grants follow the fields already in `j`.
  if (!g.empty()) j[key] = GrantsJson(g);
  return j;
}

// The indent of -1 keeps the text on one line.
std::string Text(const Json& j) {
  // ensure_ascii escapes everything outside 32-126; invalid UTF-8 is replaced, not fatal.
  return j.dump(-1, ' ', true, Json::error_handler_t::replace);
}

}  // namespace

std::string ToJsonText(const Dat_PlayerInfo& r) {
  return Text(WithGrants(Json{{"uid", r.uid}, {"nick", r.nick}, {"guideStep", r.guideStep}, {"starCount", r.starCount},
                   {"starChestCount", r.starChestCount}, {"levelChestIdx", r.levelChestIdx}, {"AdNum", r.AdNum},
                   {"starsGainedCounted", r.starsGainedCounted},
                   {"starMeter", r.starMeter}}, "grants", r.grants));
}
std::string ToJsonText(const Dat_ItemInfo& r) { return Text(WithGrants(Json{{"items", DictJson(r.items)}}, "ledger", r.ledger)); }
std::string ToJsonText(const Dat_LevelInfo& r) {
  return Text(WithGrants(Json{{"currentLevel", r.currentLevel},
                   {"maxEnterLevel", r.maxEnterLevel},
                   {"levelStarMapping", DictJson(r.levelStarMapping)},
                   {"starsGained", r.starsGained}}, "grants", r.grants));
}
std::string ToJsonText(const Dat_GameSetting& r) {
  return Text(Json{{"enabelBgm", r.enabelBgm}, {"enableSfx", r.enableSfx}, {"nowTime", r.nowTime}});
}
std::string ToJsonText(const Dat_RankInfo& r) {
  // Starting from an array keeps an empty leaderboard as []; a default Json would be written as
  // null. push_back turns each item into an object through its to_json.
  Json list = Json::array();
  for (const auto& e : r.leaderboards) list.push_back(e);
  return Text(Json{{"leaderboards", list}});
}

// ---- reading ----

static void from_json(const Json& j, Level& r) {
  ReadField(j, "mapID", r.mapID);
  ReadField(j, "star", r.star);
}

static void from_json(const Json& j, Dat_RankListItem& r) {
  ReadField(j, "name", r.name);
  ReadField(j, "starsCount", r.starsCount);
  ReadField(j, "ChangeNum", r.ChangeNum);
  ReadField(j, "s1w", r.s1w);
  ReadField(j, "s2w", r.s2w);
  ReadField(j, "s3w", r.s3w);
  ReadField(j, "FStrategy", r.FStrategy);
  ReadField(j, "FS", r.FS);
  ReadField(j, "FWait", r.FWait);
}

namespace {

// Builds an ordered document in linear time (the stock parser looks up every key as it
// inserts it). A repeated key keeps both entries; readers see the first.
class OrderedBuilder : public nlohmann::json_sax<Json> {
 public:
  Json root;

  // The parser stops as soon as a handler returns false. Add returns the address of the stored
  // value, never null, so the value handlers let the parse go on.
  bool null() override { return Add(Json(nullptr)) != nullptr; }
  bool boolean(bool v) override { return Add(Json(v)) != nullptr; }
  bool number_integer(number_integer_t v) override { return Add(Json(v)) != nullptr; }
  bool number_unsigned(number_unsigned_t v) override { return Add(Json(v)) != nullptr; }
  bool number_float(number_float_t v, const string_t&) override { return Add(Json(v)) != nullptr; }
  bool string(string_t& v) override { return Add(Json(std::move(v))) != nullptr; }
  bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  // The name waits in key_ until its value arrives. In {"a":{"b":1}} the start of the inner object
  // uses up "a" in Add before "b" is stored, so one slot serves every depth.
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  // Returning false ends the parse as failed; whatever `root` holds by then is a partial document.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // Stores `v` where the parse currently stands and returns its final address, which Open needs to
  // descend into it. For {"a":[1]}: the object becomes root, the empty array is appended under
  // "a", 1 goes into that array, then the two Close calls empty the stack again.
  Json* Add(Json v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    // Open alone pushes to the stack, with an array or an object, so a top that is not an array
    // must be an object and get_ptr cannot return null here.
    Entries& entries = *top.get_ptr<Json::object_t*>();
    entries.emplace_back(std::move(key_), std::move(v));
    return &entries.back().second;
  }
  bool Open(Json v) {
    Json* opened = Add(std::move(v));
    stack_.push_back(opened);  // only the innermost container grows, so ancestors stay put
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }
  std::vector<Json*> stack_;
  string_t key_;
};

// The document is handed out only after a successful parse, so callers don't see a half-built
// root.
std::optional<Json> ParseOrdered(std::string_view text, std::string* problem) {
  OrderedBuilder builder;
  if (!eng::parseJsonSax<Json>(text, builder, problem)) return std::nullopt;
  return std::move(builder.root);
}

// The Fields overloads mirror the ToJsonText ones key by key, and Parse picks one by the type of
// its record. "grants" and "ledger" are often absent, because WithGrants leaves empty totals out.
void Fields(const Json& j, Dat_PlayerInfo& r) {
  ReadField(j, "uid", r.uid);
  ReadField(j, "nick", r.nick);
  ReadField(j, "guideStep", r.guideStep);
  ReadField(j, "starCount", r.starCount);
  ReadField(j, "starChestCount", r.starChestCount);
  ReadField(j, "levelChestIdx", r.levelChestIdx);
  ReadField(j, "AdNum", r.AdNum);
  ReadField(j, "starsGainedCounted", r.starsGainedCounted);
  ReadField(j, "starMeter", r.starMeter);
  ReadField(j, "grants", r.grants);
}
void Fields(const Json& j, Dat_ItemInfo& r) {
  ReadField(j, "items", r.items);
  ReadField(j, "ledger", r.ledger);
}
void Fields(const Json& j, Dat_LevelInfo& r) {
  ReadField(j, "currentLevel", r.currentLevel);
  ReadField(j, "maxEnterLevel", r.maxEnterLevel);
  ReadField(j, "levelStarMapping", r.levelStarMapping);
  ReadField(j, "starsGained", r.starsGained);
  ReadField(j, "grants", r.grants);
}
void Fields(const Json& j, Dat_GameSetting& r) {
  ReadField(j, "enabelBgm", r.enabelBgm);
  ReadField(j, "enableSfx", r.enableSfx);
  ReadField(j, "nowTime", r.nowTime);
}
void Fields(const Json& j, Dat_RankInfo& r) { ReadField(j, "leaderboards", r.leaderboards); }

template <class R>
bool Parse(std::string_view text, R& out, std::string* problem) {
  // Gives the failure paths one way to report: store the reason if the caller wants one, then
  // return false.
  auto fail = [&](std::string why) {
    if (problem) *problem = std::move(why);
    return false;
  };
  std::string parseProblem;
  std::optional<Json> parsed = ParseOrdered(text, &parseProblem);
  if (!parsed) return fail(parseProblem);
  const Json& doc = *parsed;
  // Valid JSON can still be the wrong shape: "[1]" parses, then fails here with "expected a JSON
  // object, got array".
  if (!doc.is_object()) return fail(std::string("expected a JSON object, got ") + doc.type_name());
  // A fresh record rather than `out` itself: a field missing from the text then gets its default
  // instead of the caller's old value, and a FieldError halfway through Fields leaves `out`
  // untouched.
  R record;
  try {
    Fields(doc, record);
  } catch (const FieldError& e) {
    return fail(e.what());
  }
  out = std::move(record);
  return true;
}

}  // namespace

// These overloads are the way in from outside, since Parse is local to this source file; each one
// fixes R and so the Fields overload used.
bool FromJsonText(std::string_view t, Dat_PlayerInfo& o, std::string* p) { return Parse(t, o, p); }
bool FromJsonText(std::string_view t, Dat_ItemInfo& o, std::string* p) { return Parse(t, o, p); }
bool FromJsonText(std::string_view t, Dat_LevelInfo& o, std::string* p) { return Parse(t, o, p); }
bool FromJsonText(std::string_view t, Dat_GameSetting& o, std::string* p) { return Parse(t, o, p); }
bool FromJsonText(std::string_view t, Dat_RankInfo& o, std::string* p) { return Parse(t, o, p); }
