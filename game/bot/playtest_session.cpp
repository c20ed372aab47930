#include "game/bot/playtest_session.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "eng/core/random.hpp"
#include "game/automation/script_runner.hpp"

namespace bot {
namespace {

constexpr int kMoveCap = 300;     // a level never has this many moves; stops a stuck run
constexpr double kSettleSeconds = 60;

Json Cmd(const char* name) { return Json{{"cmd", name}}; }

bool Settle(ScriptRunner& runner, std::string& error) {
  Json c = Cmd("settle");
  c["timeout"] = kSettleSeconds;
  const Json a = runner.Execute(c);
  if (!a.value("ok", false)) error = "settle: " + a.value("error", std::string("failed"));
  return error.empty();
}

// The dump sections we need; the level section must be there, the board may lack overlays.
bool Dump(ScriptRunner& runner, const char* what, Json& section, std::string& error) {
  Json c = Cmd("dump");
  c["what"] = what;
  const Json a = runner.Execute(c);
  if (!a.contains(what)) {
    error = std::string("dump ") + what + ": " + a.value("error", std::string("missing"));
    return false;
  }
  section = a[what];
  return true;
}

bool AllMet(const Json& goals) {
  for (const auto& [key, left] : goals.items())
    if (left.is_number_integer() && left.get<int>() > 0) return false;
  return true;
}

int BoostersUsed(const Json& stats) {
  int n = 0;
  for (const char* k : {"UseProp1", "UseProp2", "UseProp3", "UseProp4", "UseBoosters1", "UseBoosters2", "UseBoosters3"})
    n += stats.value(k, 0);
  return n;
}

bool Tap(ScriptRunner& runner, const char* target) {
  Json c = Cmd("tap");
  c["target"] = target;
  return runner.Execute(c).value("ok", false);
}

// Leaves the level for the lobby from wherever the run stopped: a last chance is
// declined, an end screen goes home, a level still running goes home through the pause.
void GoHome(ScriptRunner& runner) {
  std::string ignored;
  Json ui;
  if (!Dump(runner, "ui", ui, ignored)) return;
  const Json panels = ui.value("panels", Json::object());
  if (panels.value("lastchance", false) && Tap(runner, "m_close")) {
    Settle(runner, ignored);
    if (Dump(runner, "ui", ui, ignored)) return GoHome(runner);
    return;
  }
  if (panels.value("win", false)) Tap(runner, "btnGOHome");
  else if (panels.value("lose", false)) Tap(runner, "btnGoHome");
  else if (Tap(runner, "m_btnGamePause")) {
    Settle(runner, ignored);
    Tap(runner, "m_GoHome");
  }
  Settle(runner, ignored);
  // With adverts asked for, one may show over the lobby; its close is live from the start.
  for (int i = 0; i < 3 && Tap(runner, "btnAdClose"); ++i) Settle(runner, ignored);
}

// One move: read the board, draw the chosen path. False when there is nothing to draw.
bool MakeMove(ScriptRunner& runner, Strategy strategy, eng::Random& rng, const Json& level, std::string& error) {
  Json board;
  if (!Dump(runner, "board", board, error)) return false;
  const BotBoard b = BotBoard::FromDump(board["tiles"], board.value("overlays", Json()));
  const std::vector<BotPath> paths = LegalPaths(b);
  const BotPath* chosen = ChoosePath(paths, b, ReadGoals(level["goals"]), strategy, rng);
  if (!chosen) {
    error = "no move on the board";
    return false;
  }
  Json cells = Json::array();
  for (const CellPos c : chosen->cells) cells.push_back({c.x, c.y});
  Json c = Cmd("path");
  c["cells"] = cells;
  const Json a = runner.Execute(c);
  if (!a.value("ok", false)) error = "path: " + a.value("error", std::string("failed"));
  // A path the board would not take whole means the bot's link rules and the board's
  // disagree; stop rather than draw it again and again.
  else if (a.value("linked", Json::array()) != cells) error = "the board took " + a["linked"].dump() + " of " + cells.dump();
  return error.empty() && Settle(runner, error);
}

}  // namespace

unsigned RunSeed(unsigned sessionSeed, int level, int run) {
  return sessionSeed * 2654435761u + static_cast<unsigned>(level) * 40503u + static_cast<unsigned>(run) * 977u;
}

RunResult PlayLevel(ScriptRunner& runner, int level, Strategy strategy, unsigned seed) {
  RunResult r;
  r.level = level;
  eng::random().setSeed(seed);
  eng::Random rng(seed ^ 0x9e3779b9u);  // the bot's own choices never shift the game's draws
  Json start = Cmd("start_level");
  start["level"] = level;
  const Json a = runner.Execute(start);
  if (!a.value("ok", false)) {
    r.error = "start_level: " + a.value("error", std::string("failed"));
    return r;
  }
  Json lv;
  int stepBefore = 0;
  if (!Settle(runner, r.error)) return r;
  for (int move = 0; move < kMoveCap; ++move) {
    if (!Dump(runner, "level", lv, r.error)) return r;
    if (lv.value("isOver", false)) break;
    stepBefore = lv.value("step", 0);
    if (!MakeMove(runner, strategy, rng, lv, r.error)) break;
    ++r.movesMade;
  }
  if (r.error.empty() && Dump(runner, "level", lv, r.error)) {
    r.won = AllMet(lv["goals"]);
    r.movesLeft = r.won ? std::max(0, stepBefore - 1) : 0;
    r.score = lv.value("score", 0u);
    r.stars = lv.value("star", 0);
    r.boostersUsed = BoostersUsed(lv.value("stats", Json::object()));
  }
  GoHome(runner);
  return r;
}

LevelSummary Summarise(int level, const std::vector<RunResult>& runs) {
  LevelSummary s;
  s.level = level;
  std::vector<unsigned> scores;
  double movesLeft = 0;
  for (const RunResult& r : runs) {
    if (!r.error.empty()) {
      if (s.errors++ == 0) s.firstError = r.error;
      continue;
    }
    ++s.runs;
    s.wins += r.won ? 1 : 0;
    movesLeft += r.won ? r.movesLeft : 0;
    scores.push_back(r.score);
    ++s.stars[std::clamp(r.stars, 0, 3)];
    if (r.won) {
      s.winsWithoutStar += r.stars == 0 ? 1 : 0;
      s.winScoreMin = s.wins == 1 ? r.score : std::min(s.winScoreMin, r.score);
    }
    s.boostersUsed += r.boostersUsed;
  }
  if (s.runs > 0) s.winRate = double(s.wins) / s.runs;
  if (s.wins > 0) s.movesLeftMean = movesLeft / s.wins;
  if (!scores.empty()) {
    std::sort(scores.begin(), scores.end());
    s.scoreMin = scores.front();
    s.scoreMedian = scores[scores.size() / 2];
    s.scoreMax = scores.back();
  }
  return s;
}

}  // namespace bot
