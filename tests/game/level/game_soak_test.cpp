// The whole game soaked: random legal moves drawn through `path`, mixed with taps of the
// pause, restart and home buttons, the boosters, the end panels' buttons and the lobby's
// start, at random moments (often while a release, a win sequence or a revive is still
// running). The player owns gold and boosters, so revives and boosters happen. After every
// step the level's rules hold:
// - an attempt ends at most once (one win or one loss, never both, one last chance);
// - moves rise only by the moves of a revive the attempt paid for;
// - gold and items change only by the rules: a booster use spends one item, a revive its
//   price, a win pays its reward once; nothing else;
// - the saved star counter equals the sum of the stars the level records hold;
// - no tile is in two cells (and at rest, every tile is on the board or pooled, once).
// Each case is one seed (the game's and the soak's); a failure names the seed, the step and
// the last commands. The same seed plays the same game: run its case alone
// (--gtest_filter='Seeds/GameSoak.*/seed13') to replay it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/game_pause.hpp"
#include "game/ui/ui_manager.hpp"
#include "game_run_fixture.hpp"
#include "tests/game/support/board_soak.hpp"

namespace level_test {
namespace {

constexpr int kSteps = 2500;
constexpr int kRevivalMoves = Constant::REVIVAL_STEP;
constexpr int kGold = 5000;
constexpr int kItems = 8;  // of each booster: some run out, and their purchase window opens

// ---- the levels ----

// Board pictures, top row first: '?' a random colour, 'W' box, 'S' scrap, 'D' duck,
// 'r' colour barrier, 'R' rocket, '.' no cell. Overlays: 'B' bubble, 'H' honey.
struct SoakLevel {
  std::vector<std::string> board, overlays;
  int colours, moves;
  std::vector<std::array<int, 3>> goals;  // category, tile type, count
};

const std::vector<SoakLevel> kLevels = {
    {{"???????", "???????", "???????", "???????", "???????", "???????", "???????", "???????", "???????"},
     {"0000000", "0000000", "0B000B0", "0000000", "0000000", "0000000", "0B000B0", "0000000", "0000000"},
     4, 6, {{1, 0, 8}, {4, 1, 2}}},
    {{"???????", "?W???W?", "???????", "??D?D??", "???????", "???????", "?W???W?", "???????", "???????"},
     {"0000000", "0000000", "0000000", "0000000", "000B000", "0000000", "0000000", "0000000", "0000000"},
     4, 8, {{2, 0, 2}, {2, 2, 1}}},
    {{"..???..", ".?????.", "???S???", "??R?r??", "???????", "???????", "?S???S?", ".?????.", "..???.."},
     {"0000000", "0000000", "0000000", "0000000", "00HH000", "0000000", "0000000", "0000000", "0000000"},
     3, 5, {{1, 1, 10}}},
    // One colour: every path links, and the late report of a bubble often wins.
    {{"???????", "???????", "???????", "???????", "???????", "???????", "???????", "???????", "???????"},
     {"0000000", "0000000", "0000000", "0000000", "0000000", "B00000B", "0000000", "0B000B0", "0000000"},
     1, 6, {{1, 0, 3}, {4, 1, 3}}},
};
constexpr int kMaps = 60;  // maps 1-60 cycle through the pictures above (kMapOrder)
// Every other map is the one-colour board, whose wins most often come by a late report.
constexpr std::array<std::size_t, 6> kMapOrder = {3, 0, 3, 1, 3, 2};
const SoakLevel& LevelOfMap(int map) { return kLevels[kMapOrder[static_cast<std::size_t>(map - 1) % kMapOrder.size()]]; }

std::string CellCode(char c) {
  switch (c) {
    case '.': return "";
    case 'W': return "2";
    case 'S': return "3";
    case 'D': return "4";
    case 'r': return "5_1_2";
    case 'R': return "6_1_2";
    default: return "1";
  }
}

nlohmann::json LevelFile(const SoakLevel& l) {
  nlohmann::json j;
  j["tileMap"] = nlohmann::json::array();
  j["sptiles"] = nlohmann::json::array();
  for (std::size_t row = 0; row < 9; ++row) {
    nlohmann::json cells = nlohmann::json::array(), overlays = nlohmann::json::array();
    for (std::size_t x = 0; x < 7; ++x) {
      cells.push_back(CellCode(l.board[row][x]));
      const char o = l.overlays[row][x];
      overlays.push_back(o == 'B' ? 1 : o == 'H' ? 2 : 0);
    }
    j["tileMap"].push_back(cells);
    j["sptiles"].push_back(overlays);
  }
  j["tileSet"] = nlohmann::json::array();
  for (int c = 0; c < l.colours; ++c) j["tileSet"].push_back({{"tileType", c}, {"rate", 1}});
  j["goal"] = nlohmann::json::array();
  for (const auto& g : l.goals) j["goal"].push_back({{"category", g[0]}, {"tileType", g[1]}, {"count", g[2]}});
  j["limit"] = {{"type", 0}, {"condition", l.moves}};
  j["star"] = {40, 100, 180};
  return j;
}

// ---- what the player can tap ----

const std::vector<std::string> kPause = {"m_Restart", "m_GoHome", "m_Continue", "m_Close"};
const std::vector<std::string> kWin = {"btnContinue", "btnGOHome", "StepTip"};
const std::vector<std::string> kLose = {"btnAgain", "btnGoHome", "ItemProp_5", "ItemProp_6", "ItemProp_7"};
const std::vector<std::string> kLastChance = {"m_btn_cost", "m_close"};
const std::vector<std::string> kStartPanel = {"btn_Play", "btn_Close", "ItemProp_5", "ItemProp_6", "ItemProp_7"};
const std::vector<std::string> kBoosters = {"Goods1", "Goods2", "Goods3", "Goods4"};
// Anything, whatever is on show (the advert button is left out: the soak runs with no
// advert fill; the purchase window's buy button is pressed only by paths that run over it).
const std::vector<std::string> kAnyTarget = {
    "m_btnGamePause", "m_Restart", "m_GoHome",  "m_Continue", "m_Close",   "btnContinue", "btnGOHome",
    "StepTip",        "btnAgain",  "btnGoHome", "m_btn_cost", "m_close",   "Goods1",      "Goods2",
    "Goods3",         "Goods4",    "m_btnClose", "m_btnBuy", "btnStartGame", "btn_Play", "btn_Close", "ItemProp_5"};

// ---- what the checks read ----

struct Snapshot {
  int attempt = 0, level = 0, map = 0, step = 0, revives = 0;
  bool over = true, reviving = false, inLevel = false;
  std::string armed;
  std::array<int, 8> items{};     // saved counts: 0 gold, 1-4 in-level boosters, 5-7 pre-level
  std::array<int, 5> useProp{};   // UseProp1-4 at 1-4
  int preBoosters = 0;            // UseBoosters1 + 2 + 3
  int starCount = 0, starSum = 0, currentLevel = 0;
  bool goalsMet = false;
  Json panels;
  bool buyWindow = false;  // the booster purchase window is open
};

using ItemCounts = std::array<int, 8>;

int IntOr0(const Json& j, const std::string& key) { return j.contains(key) && j[key].is_number() ? j[key].get<int>() : 0; }

Snapshot Read(const Json& dump) {
  Snapshot s;
  const GameController& gc = GameController::instance();
  s.attempt = gc.Attempt();
  s.level = gc.Level;
  s.map = gc.MapId();
  s.step = gc.Step;
  s.revives = gc.data.ReviveNum;
  s.over = gc.IsOver();
  s.reviving = gc.Reviving();
  s.armed = gc.TryUseThisItem;
  s.useProp = {0, gc.data.UseProp1, gc.data.UseProp2, gc.data.UseProp3, gc.data.UseProp4};
  s.preBoosters = gc.data.UseBoosters1 + gc.data.UseBoosters2 + gc.data.UseBoosters3;
  s.goalsMet = !gc.Goals().empty();
  for (const auto& [key, left] : gc.Goals())
    if (left > 0) s.goalsMet = false;
  const GamePad* pad = GamePad::Instace();
  s.inLevel = pad && pad->object()->activeInHierarchy();
  const Json& data = dump["data"];
  for (int i = 0; i < 8; ++i) s.items[static_cast<std::size_t>(i)] = IntOr0(data["items"]["items"], std::to_string(i));
  s.starCount = IntOr0(data["player"], "starCount");
  for (const auto& [level, record] : data["levels"]["levelStarMapping"].items()) s.starSum += IntOr0(record, "star");
  s.currentLevel = IntOr0(data["levels"], "currentLevel");
  s.panels = dump["ui"]["panels"];
  for (const Json& w : dump["ui"].value("windows", Json::array()))
    if (w == "helpprop") s.buyWindow = true;
  return s;
}

bool Panel(const Snapshot& s, const char* name) { return s.panels.is_object() && s.panels.value(name, false); }

int ConstantValue(const std::string& key) {
  const TConstant* row = ConfigManager::instance().Constants.find(key);
  return row ? row->Value : 0;
}

// What buying booster `item` in its purchase window changes: its shop offer's price in
// gold, its drop's items (credited where their rows say).
ItemCounts PurchaseOf(int item) {
  ItemCounts change{};
  const ConfigManager& config = ConfigManager::instance();
  const TItem* row = config.Item.find(std::to_string(item));
  const TShop* offer = row ? config.Shop.find(row->Shop) : nullptr;
  if (!offer) return change;
  change[0] -= static_cast<int>(offer->Price);
  if (const TDrop* drop = config.Drop.find(offer->Content))
    for (const Dat_Drop& d : drop->Content) {
      const TItem* got = config.Item.find(std::to_string(d.id));
      const int credited = got && !got->Actual.empty() ? std::stoi(got->Actual) : d.id;
      if (credited >= 0 && credited < 8) change[static_cast<std::size_t>(credited)] += d.num;
    }
  return change;
}

// What one attempt has done so far, as the soak saw it.
struct AttemptLedger {
  int wins = 0, losses = 0, lastChances = 0;
  int lastStep = -1;           // moves at the last RefreshLimit
  int risesSeen = 0;           // moves added, by RefreshLimit
  int risesStepped = 0;        // moves added, step to step
  bool paid = false;           // the win's reward reached the gold
  bool recorded = false;       // the win advanced the saved progress
  std::array<int, 5> spent{};  // target boosters spent whose effect has not been counted yet
  bool Ended() const { return wins + losses > 0; }
};

class GameSoak : public GameRunTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  void TearDown() override {
    if (UIManager::HasInstance()) Listen(false);
    GameRunTest::TearDown();
  }
  void Soak();

 private:
  // The dump answers ok:false while no level has been started; its other sections are read.
  Json DumpAll() { return runner->ExecuteLine(R"({"cmd":"dump","what":"all"})"); }
  // Frame by frame until board input is free (a release has ended), then a few frames more.
  Json UntilTheBoardLetsGo() {
    for (int frame = 0; frame < 180 && TileManager::instance().InputBlocked(); ++frame)
      runner->ExecuteLine(R"({"cmd":"wait","seconds":0.0167})");
    return runner->ExecuteLine(R"({"cmd":"wait","seconds":)" + std::to_string(rng.range(0, 9) / 60.0) + "}");
  }
  void Listen(bool add);
  void Fault(const std::string& what) {
    std::ostringstream out;
    out << "seed " << seed << ", step " << stepNo << " (" << (history.empty() ? "" : history.back()) << "): " << what;
    faults.push_back(out.str());
  }
  AttemptLedger& Ledger() { return ledgers[GameController::instance().Attempt()]; }
  void OnEnd(const char* kind);
  void OnMoves();
  // One command chosen from what is on show; returns the line and fills `kind`.
  std::string Choose(const Snapshot& s, std::string& kind);
  std::string ChooseInLevel(const Snapshot& s, std::string& kind);
  std::string Pick(const std::vector<std::string>& targets, std::string& kind);
  void Check(const Snapshot& before, const Snapshot& after, const std::string& kind, const Json& answer);
  Snapshot WithoutPurchase(const Snapshot& before, Snapshot after);
  void CheckItems(const Snapshot& before, const Snapshot& after, const std::string& kind, AttemptLedger& ledger);
  void CheckGold(const Snapshot& before, const Snapshot& after, AttemptLedger& ledger);
  void CheckProgress(const Snapshot& before, const Snapshot& after, const std::string& kind);

  eng::Random rng;
  int stepNo = 0;
  int cost = 0, reward = 0;
  std::string lastKind;             // what the step before did
  std::deque<std::string> history;  // the last commands, for the failure message
  std::vector<std::string> faults;
  std::map<int, AttemptLedger> ledgers;
  std::map<std::string, int> counts;  // what the soak did and saw, to show it did it
};

void GameSoak::Listen(bool add) {
  UIEvent& ui = UIManager::instance().UIevents;
  const auto on = [&](int id, const EventListener& l) { add ? ui.AddEvent(id, l) : ui.RemoveEvent(id, l); };
  on(UIEventID::ShowWinPanel, EventListener::Closure<>(this, 1, [this] { OnEnd("win"); }));
  on(UIEventID::ShowLosePanel, EventListener::Closure<>(this, 2, [this] { OnEnd("loss"); }));
  on(UIEventID::ShowLastChance, EventListener::Closure<>(this, 3, [this] { OnEnd("last chance"); }));
  on(UIEventID::RefreshLimit, EventListener::Closure<std::string>(this, 4, [this](const std::string&) { OnMoves(); }));
}

void GameSoak::OnEnd(const char* kind) {
  AttemptLedger& l = Ledger();
  ++counts[kind];
  if (l.Ended()) Fault(std::string("a ") + kind + " after the attempt had ended (" + std::to_string(l.wins) + " wins, " +
                       std::to_string(l.losses) + " losses)");
  const GamePad* pad = GamePad::Instace();
  if (pad && pad->m_gamePause && pad->m_gamePause->object()->activeSelf()) ++counts[std::string(kind) + " under the pause panel"];
  if (std::string(kind) == "win") ++l.wins;
  else if (std::string(kind) == "loss") ++l.losses;
  else if (++l.lastChances > 1) Fault("a second last chance in one attempt");
}

// Every change of the moves shows on the label: checked as it happens, not only per step.
void GameSoak::OnMoves() {
  const GameController& gc = GameController::instance();
  AttemptLedger& l = Ledger();
  if (l.lastStep < 0) {
    if (gc.Step != LevelOfMap(gc.MapId()).moves)
      Fault("attempt " + std::to_string(gc.Attempt()) + " began with " + std::to_string(gc.Step) + " moves");
  } else if (gc.Step > l.lastStep) {
    if (l.Ended()) Fault("moves rose to " + std::to_string(gc.Step) + " after the attempt had ended");
    l.risesSeen += gc.Step - l.lastStep;
    if (l.risesSeen > kRevivalMoves * gc.data.ReviveNum)
      Fault("moves rose to " + std::to_string(gc.Step) + ": " + std::to_string(l.risesSeen) + " added with " +
            std::to_string(gc.data.ReviveNum) + " revives");
  }
  l.lastStep = gc.Step;
}

std::string GameSoak::Pick(const std::vector<std::string>& targets, std::string& kind) {
  kind = targets[static_cast<std::size_t>(rng.range(0, static_cast<int>(targets.size())))];
  return R"({"cmd":"tap","target":")" + kind + R"("})";
}

std::string GameSoak::Choose(const Snapshot& s, std::string& kind) {
  const int r = rng.range(0, 100);
  if (r < 10) return Pick(kAnyTarget, kind);  // whatever is on show, at any moment
  if (r < 16) {
    kind = "wait";
    return R"({"cmd":"wait","seconds":)" + std::to_string(rng.range(1, 46) / 60.0) + "}";
  }
  const bool afterPath = lastKind == "path";
  if (afterPath && r < 40) {
    kind = "free";  // a player who taps the moment the board lets go (not a runner line)
    return "(frames until the board takes input, then up to 8 more)";
  }
  // An armed booster holds the board until its tile is tapped: nothing to settle then.
  if (s.armed.empty() && (r < 22 || (afterPath && r < 65))) {
    kind = "settle";
    return R"({"cmd":"settle","timeout":40})";
  }
  if (s.buyWindow) return Pick({"m_btnBuy", "m_btnClose"}, kind);
  if (!s.inLevel) {
    if (rng.range(0, 3) == 0) return Pick(kStartPanel, kind);  // the start panel, when it is open
    if (rng.range(0, 4) == 0) {
      kind = "btnStartGame";
      return R"({"cmd":"tap","target":"btnStartGame"})";
    }
    kind = "start_level";
    const int top = std::min(std::max(s.currentLevel, 1), kMaps);
    return R"({"cmd":"start_level","level":)" + std::to_string(rng.range(std::max(1, top - 2), top + 1)) + "}";
  }
  return ChooseInLevel(s, kind);
}

std::string GameSoak::ChooseInLevel(const Snapshot& s, std::string& kind) {
  std::vector<std::string> onShow;  // the buttons of every panel open (one covers another)
  for (const auto& [panel, buttons] : {std::pair{"win", &kWin}, std::pair{"lose", &kLose},
                                       std::pair{"lastchance", &kLastChance}, std::pair{"pause", &kPause}})
    if (Panel(s, panel)) onShow.insert(onShow.end(), buttons->begin(), buttons->end());
  if (!onShow.empty()) return Pick(onShow, kind);
  const int r = rng.range(0, 100);
  const auto tapCell = [&] {
    kind = "tap_cell";
    return R"({"cmd":"tap_cell","cell":[)" + std::to_string(rng.range(0, 7)) + "," + std::to_string(rng.range(0, 9)) +
           "]}";
  };
  if (!s.armed.empty()) {
    if (r < 65) return tapCell();
    if (r < 80) return Pick({"Goods" + s.armed}, kind);  // disarms it
    if (r < 92) {
      kind = "mask";  // beside the board, on the booster mask: disarms it
      return R"({"cmd":"pointer","event":"click","at":[0,450]})";
    }
    return Pick(kBoosters, kind);
  }
  const bool justFreed = lastKind == "free";
  if (r < 10 || (justFreed && r < 25)) return Pick(kBoosters, kind);
  if (r < 18 || (justFreed && r < 65)) {
    kind = "m_btnGamePause";
    return R"({"cmd":"tap","target":"m_btnGamePause"})";
  }
  if (r < 22) return tapCell();
  const std::vector<CellPos> path = RandomLegalPath(TileManager::instance(), rng);
  if (path.empty()) {
    kind = "settle";
    return R"({"cmd":"settle","timeout":40})";
  }
  Json cells = Json::array();
  for (const CellPos c : path) cells.push_back({c.x, c.y});
  kind = "path";
  return R"({"cmd":"path","cells":)" + cells.dump() + "}";
}

void GameSoak::CheckItems(const Snapshot& before, const Snapshot& after, const std::string& kind,
                          AttemptLedger& ledger) {
  const bool sameAttempt = before.attempt == after.attempt;
  for (int k = 0; k < 8; ++k)
    if (after.items[static_cast<std::size_t>(k)] < 0) Fault("item " + std::to_string(k) + " below 0");
  // Target boosters (hammer, colour clear, paintbrush): one spent when a tap on a tile
  // uses the armed one; its effect counts its use afterwards.
  for (std::size_t k = 1; k <= 3; ++k) {
    const int spent = before.items[k] - after.items[k];
    const bool used = kind == "tap_cell" && before.armed == std::to_string(k) && after.armed.empty();
    if (spent != (used ? 1 : 0))
      Fault("booster " + std::to_string(k) + " count went " + std::to_string(before.items[k]) + " -> " +
            std::to_string(after.items[k]) + (used ? " on its use" : " without a use"));
    if (!sameAttempt) continue;
    ledger.spent[k] += spent;
    ledger.spent[k] -= after.useProp[k] - before.useProp[k];
    if (ledger.spent[k] < 0) Fault("booster " + std::to_string(k) + " took effect without being spent");
  }
  // The reshuffle: spent and applied at once, by its button.
  const int spent4 = before.items[4] - after.items[4];
  const int used4 = sameAttempt ? after.useProp[4] - before.useProp[4] : after.useProp[4];
  if (spent4 != used4 || spent4 < 0 || spent4 > 1 || (spent4 == 1 && kind != "Goods4"))
    Fault("reshuffle: " + std::to_string(spent4) + " spent, " + std::to_string(used4) + " used");
  // Pre-level boosters: spent one each when the goal preview places them.
  int spentPre = 0;
  for (std::size_t k = 5; k <= 7; ++k) {
    const int spent = before.items[k] - after.items[k];
    if (spent < 0 || spent > 1) Fault("pre-level booster " + std::to_string(k) + " changed by " + std::to_string(-spent));
    spentPre += spent;
  }
  const int placed = sameAttempt ? after.preBoosters - before.preBoosters : after.preBoosters;
  if (spentPre != placed)
    Fault(std::to_string(spentPre) + " pre-level boosters spent, " + std::to_string(placed) + " placed");
  counts["boosters spent"] += spent4 + spentPre + (before.items[1] - after.items[1]) +
                              (before.items[2] - after.items[2]) + (before.items[3] - after.items[3]);
}

void GameSoak::CheckGold(const Snapshot& before, const Snapshot& after, AttemptLedger& ledger) {
  const int revives = before.attempt == after.attempt ? after.revives - before.revives : after.revives;
  const int unexplained = after.items[0] - before.items[0] + cost * revives;
  counts["revives"] += revives;
  if (unexplained == 0) return;
  // A win's reward, once: the win is this attempt's, or the one just left.
  AttemptLedger& won = ledger.wins && !ledger.paid ? ledger : ledgers[before.attempt];
  if (unexplained == reward && won.wins == 1 && !won.paid) {
    won.paid = true;
    ++counts["rewards"];
    return;
  }
  Fault("gold went " + std::to_string(before.items[0]) + " -> " + std::to_string(after.items[0]) + " with " +
        std::to_string(revives) + " revives paid");
}

void GameSoak::CheckProgress(const Snapshot& before, const Snapshot& after, const std::string& kind) {
  const int rise = after.currentLevel - before.currentLevel;
  if (rise == 0) return;
  AttemptLedger& l = ledgers[before.attempt];
  const bool winButton = kind == "btnContinue" || kind == "btnGOHome";
  if (rise != 1 || !winButton || l.wins != 1 || l.recorded || before.level != before.currentLevel)
    Fault("progress went " + std::to_string(before.currentLevel) + " -> " + std::to_string(after.currentLevel) +
          " on " + kind + " (attempt won " + std::to_string(l.wins) + ", recorded " + std::to_string(l.recorded) + ")");
  l.recorded = true;
}

// A tap in an open purchase window may buy what it offers; the rest of the step is then
// judged as if the purchase had not changed the counts.
Snapshot GameSoak::WithoutPurchase(const Snapshot& before, Snapshot after) {
  if (!before.buyWindow) return after;
  for (int item = 1; item <= 7; ++item) {
    const ItemCounts change = PurchaseOf(item);
    const std::size_t k = static_cast<std::size_t>(item);
    if (change[k] <= 0 || after.items[k] - before.items[k] < change[k]) continue;
    for (std::size_t i = 0; i < 8; ++i) after.items[i] -= change[i];
    ++counts["purchases"];
    return after;
  }
  return after;
}

void GameSoak::Check(const Snapshot& before, const Snapshot& seen, const std::string& kind, const Json& answer) {
  const Snapshot after = WithoutPurchase(before, seen);
  AttemptLedger& ledger = ledgers[after.attempt];
  if (before.attempt != after.attempt) {
    const AttemptLedger& left = ledgers[before.attempt];
    if (left.wins && !left.paid) Fault("attempt " + std::to_string(before.attempt) + " was won and never paid");
  }
  if (after.starCount != after.starSum)
    Fault("star counter " + std::to_string(after.starCount) + ", level records hold " + std::to_string(after.starSum));
  if (after.inLevel)
    if (testing::AssertionResult r = EachTileInOneCell(TileManager::instance()); !r) Fault(r.message());
  // Moves, step to step (a change the label missed).
  if (before.attempt == after.attempt && after.step > before.step) {
    ledger.risesStepped += after.step - before.step;
    if (ledger.risesStepped > kRevivalMoves * after.revives)
      Fault("moves rose " + std::to_string(before.step) + " -> " + std::to_string(after.step) + " with " +
            std::to_string(after.revives) + " revives");
  }
  if (before.attempt != after.attempt && after.step > LevelOfMap(after.map).moves + kRevivalMoves * after.revives)
    Fault("a new attempt has " + std::to_string(after.step) + " moves");
  if (before.attempt == after.attempt && ledger.Ended() && !after.over) Fault("the level plays on after its end");
  CheckItems(before, after, kind, ledger);
  CheckGold(before, after, ledger);
  CheckProgress(before, after, kind);
  if (kind != "settle" || !after.inLevel) return;
  if (!answer.value("ok", false)) {
    Fault("the game never came to rest: " + answer.dump());
    return;
  }
  // At rest, the level has decided what it had to decide.
  if (testing::AssertionResult r = EveryTileOnBoardOrPooled(TileManager::instance()); !r) Fault(r.message());
  if (after.goalsMet && ledger.wins == 0) Fault("every goal met and no win");
  // An end the player has not left shows its panel, and only an end does.
  if (Panel(after, "win") != (ledger.wins > 0))
    Fault(std::string("the win panel ") + (ledger.wins ? "is not on show after the win" : "shows for an attempt not won"));
  if (Panel(after, "lose") != (ledger.losses > 0))
    Fault(std::string("the lose panel ") + (ledger.losses ? "is not on show after the loss" : "shows for an attempt not lost"));
  if (after.step == 0 && !after.goalsMet && !after.reviving && ledger.lastChances + ledger.losses == 0)
    Fault("out of moves and neither a last chance nor a loss");
  for (std::size_t k = 1; k <= 3; ++k)
    if (ledger.spent[k] > 0) Fault("booster " + std::to_string(k) + " spent and never applied");
}

void GameSoak::Soak() {
  for (int map = 1; map <= kMaps; ++map) WriteLevelFile(map, LevelFile(LevelOfMap(map)));
  nlohmann::json items = {{"0", kGold}};
  for (int k = 1; k <= 7; ++k) items[std::to_string(k)] = kItems;
  WriteSave("DAT_ITEM_INFO", {{"items", items}});
  TempDir::Write(dir.file("data") + "/prefs.json", R"({"AdAvailability": "never"})");
  Boot();
  ASSERT_FALSE(HasFatalFailure());
  cost = ConstantValue(Constant::REVIVAL_COIN);
  reward = ConstantValue(Constant::PASS_REWARD);
  Listen(true);
  rng.setSeed(seed);
  Snapshot before = Read(DumpAll());
  ASSERT_EQ(before.items[0], kGold) << "the save was read";
  for (stepNo = 0; stepNo < kSteps; ++stepNo) {
    std::string kind;
    const std::string line = Choose(before, kind);
    history.push_back(line);
    if (history.size() > 12) history.pop_front();
    const Json answer = kind == "free" ? UntilTheBoardLetsGo() : runner->ExecuteLine(line);
    ++counts[kind + (answer.value("ok", false) ? "" : " refused")];
    if (kind == "path" && answer.contains("linked") && !answer["linked"].empty()) ++counts["paths taken"];
    const Snapshot after = Read(DumpAll());
    Check(before, after, kind, answer);
    if (!faults.empty()) break;
    before = after;
    lastKind = kind;
  }
  std::ostringstream last;
  for (const std::string& h : history) last << "\n  " << h;
  for (const std::string& f : faults) ADD_FAILURE() << f << "\nlast commands:" << last.str();
  std::ostringstream seen;
  for (const auto& [what, n] : counts) seen << what << " " << n << ", ";
  std::cout << "seed " << seed << ": " << stepNo << " steps; " << seen.str() << "\n";
  if (!faults.empty()) return;
  // The soak reached what it is for.
  EXPECT_GT(counts["paths taken"], kSteps / 10) << seen.str();
  EXPECT_GT(counts["win"], 0) << seen.str();
  EXPECT_GT(counts["loss"], 0) << seen.str();
  EXPECT_GT(counts["revives"], 0) << seen.str();
  EXPECT_GT(counts["boosters spent"], 0) << seen.str();
}

TEST_P(GameSoak, RandomPlayKeepsTheLevelRules) {
  seed = GetParam();
  Soak();
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameSoak, ::testing::Values(20261223u, 99u, 3u, 13u, 21u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
}  // namespace level_test
