#include "game/data/data_records.hpp"

#include "game/core/json_fields.hpp"

using Json = nlohmann::ordered_json;

void Dat_LevelInfo::Init(bool) { levelStarMapping.reserve(10); }

// ---- writing ----

// At namespace scope (not in the anonymous namespace) so that argument lookup finds them.
static void to_json(Json& j, const Level& r) { j = Json{{"mapID", r.mapID}, {"star", r.star}}; }

static void to_json(Json& j, const Dat_RankListItem& r) {
  j = Json{{"name", r.name}, {"starsCount", r.starsCount}, {"ChangeNum", r.ChangeNum}, {"s1w", r.s1w},
           {"s2w", r.s2w}, {"s3w", r.s3w}, {"FStrategy", r.FStrategy}, {"FS", r.FS}, {"FWait", r.FWait}};
}

namespace {

template <class V>
Json DictJson(const OrderedDict<std::string, V>& d) {
  Json j = Json::object();
  for (const auto& [k, v] : d) j[k] = v;
  return j;
}

std::string Text(const Json& j) {
  // ensure_ascii escapes everything outside 32-126; invalid UTF-8 is replaced, not fatal.
  return j.dump(-1, ' ', true, Json::error_handler_t::replace);
}

}  // namespace

std::string ToJsonText(const Dat_PlayerInfo& r) {
  return Text(Json{{"uid", r.uid}, {"nick", r.nick}, {"guideStep", r.guideStep}, {"starCount", r.starCount},
                   {"starChestCount", r.starChestCount}, {"levelChestIdx", r.levelChestIdx}, {"AdNum", r.AdNum}});
}
std::string ToJsonText(const Dat_ItemInfo& r) { return Text(Json{{"items", DictJson(r.items)}}); }
std::string ToJsonText(const Dat_LevelInfo& r) {
  return Text(Json{{"currentLevel", r.currentLevel},
                   {"maxEnterLevel", r.maxEnterLevel},
                   {"levelStarMapping", DictJson(r.levelStarMapping)}});
}
std::string ToJsonText(const Dat_GameSetting& r) {
  return Text(Json{{"enabelBgm", r.enabelBgm}, {"enableSfx", r.enableSfx}, {"nowTime", r.nowTime}});
}
std::string ToJsonText(const Dat_RankInfo& r) {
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

void Fields(const Json& j, Dat_PlayerInfo& r) {
  ReadField(j, "uid", r.uid);
  ReadField(j, "nick", r.nick);
  ReadField(j, "guideStep", r.guideStep);
  ReadField(j, "starCount", r.starCount);
  ReadField(j, "starChestCount", r.starChestCount);
  ReadField(j, "levelChestIdx", r.levelChestIdx);
  ReadField(j, "AdNum", r.AdNum);
}
void Fields(const Json& j, Dat_ItemInfo& r) { ReadField(j, "items", r.items); }
void Fields(const Json& j, Dat_LevelInfo& r) {
  ReadField(j, "currentLevel", r.currentLevel);
  ReadField(j, "maxEnterLevel", r.maxEnterLevel);
  ReadField(j, "levelStarMapping", r.levelStarMapping);
}
void Fields(const Json& j, Dat_GameSetting& r) {
  ReadField(j, "enabelBgm", r.enabelBgm);
  ReadField(j, "enableSfx", r.enableSfx);
  ReadField(j, "nowTime", r.nowTime);
}
void Fields(const Json& j, Dat_RankInfo& r) { ReadField(j, "leaderboards", r.leaderboards); }

template <class R>
bool Parse(std::string_view text, R& out, std::string* problem) {
  auto fail = [&](std::string why) {
    if (problem) *problem = std::move(why);
    return false;
  };
  std::string parseProblem;
  std::optional<Json> parsed = ParseJson<Json>(text, &parseProblem);
  if (!parsed) return fail(parseProblem);
  const Json& doc = *parsed;
  if (!doc.is_object()) return fail(std::string("expected a JSON object, got ") + doc.type_name());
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

bool FromJsonText(std::string_view t, Dat_PlayerInfo& o, std::string* p) { return Parse(t, o, p); }
bool FromJsonText(std::string_view t, Dat_ItemInfo& o, std::string* p) { return Parse(t, o, p); }
bool FromJsonText(std::string_view t, Dat_LevelInfo& o, std::string* p) { return Parse(t, o, p); }
bool FromJsonText(std::string_view t, Dat_GameSetting& o, std::string* p) { return Parse(t, o, p); }
bool FromJsonText(std::string_view t, Dat_RankInfo& o, std::string* p) { return Parse(t, o, p); }
