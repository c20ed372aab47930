// The whole game soaked: random legal moves drawn through `path`, mixed with taps of the
// pause, restart and home buttons, the boosters, the end panels' buttons, the lobby's
// start, the pause panel's settings rows (hints, reduced motion, language), the shop
// window's shelf, the Back key, the window losing and regaining focus and long idle waits
// (the hint), at random moments (often while a release, a win sequence or a revive is
// still running). Each seed gives the player a purse: most often plenty of gold and
// boosters, so revives and boosters happen; sometimes little, so the booster window and
// the last chance send the player to the shop window. Adverts fill now and then, so the
// back-to-game interstitial shows. After every step the level's rules hold:
// - an attempt ends at most once (one win or one loss, never both, one last chance);
// - moves rise only by the moves of a revive the attempt paid for;
// - gold and items change only by the rules: a booster use spends one item, a revive its
//   price, a win pays its reward once, a purchase exactly what its offer says (a gold
//   offer its price and its drop, a granted offer its drop and no gold); nothing else;
//   every count is the purse plus the saved ledger's changes, and every grant a paying
//   record made (a chest, a win) is credited exactly;
// - Back pays nothing and starts nothing; from rest it ends no attempt (unless it is the
//   last chance's answer), and leaving focus and coming back, or changing a setting,
//   changes nothing of the level, the progress, the gold or the items;
// - the records on disk, read back by the game's own loader, equal those in memory;
// - the saved star counter equals the sum of the stars the level records hold;
// - an idle hint marks a move the board allows;
// - no tile is in two cells (and at rest, every tile is on the board or pooled, once);
// - at rest something on screen answers a finger: a button that does something, or the
//   board taking a path (a screen that answers nothing is a player locked in).
// The guided seeds start a new player with the tutorial: they also tap its mask, draw its
// taught moves, and leave and regain focus during its lessons, with every advert filled.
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
#include "game/data/data_manager.hpp"
#include "game/guide/guide_manager.hpp"
#include "game/guide/guide_script.hpp"
#include "game/guide/guide_step_base.hpp"
#include "game/guide/guide_ui.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/game_pause.hpp"
#include "game/level/help_prop.hpp"
#include "game/level/level_activity.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/ui/wnd_layer.hpp"
#include "game_run_fixture.hpp"
#include "tests/game/support/board_soak.hpp"
#include "tests/game/support/liveness.hpp"
#include "tests/game/support/saved_records.hpp"

namespace level_test {
namespace {

constexpr int kSteps = 2500;
constexpr int kRevivalMoves = Constant::REVIVAL_STEP;
// What the player owns at the start: the first purse most often; with the others the
// booster window and the last chance soon lack gold and open the shop window.
struct Purse {
  int gold, items;  // items: of each booster; some run out, and their purchase window opens
};
constexpr std::array<Purse, 4> kPurses = {{{5000, 8}, {5000, 8}, {120, 2}, {30, 1}}};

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

const std::vector<std::string> kPause = {"m_Restart", "m_GoHome", "m_Continue", "m_Close",
                                         "m_hint",    "m_motion", "m_language"};
const std::vector<std::string> kSettings = {"m_hint", "m_motion", "m_language"};
const std::vector<std::string> kWin = {"btnContinue", "btnGOHome", "StepTip"};
const std::vector<std::string> kLose = {"btnAgain", "btnGoHome", "ItemProp_5", "ItemProp_6", "ItemProp_7"};
const std::vector<std::string> kLastChance = {"m_btn_cost", "m_close"};
const std::vector<std::string> kStartPanel = {"btn_Play", "btn_Close", "ItemProp_5", "ItemProp_6", "ItemProp_7"};
const std::vector<std::string> kBoosters = {"Goods1", "Goods2", "Goods3", "Goods4"};
const char* const kShopClose = "ShopDialog/Panel/btnClose";
// Anything, whatever is on show (the last chance's advert is left out: a revive paid by
// watching is not one the ledger can tell from a free one).
const std::vector<std::string> kAnyTarget = {
    "m_btnGamePause", "m_Restart",  "m_GoHome",     "m_Continue", "m_Close",   "btnContinue", "btnGOHome",
    "StepTip",        "btnAgain",   "btnGoHome",    "m_btn_cost", "m_close",   "Goods1",      "Goods2",
    "Goods3",         "Goods4",     "m_btnClose",   "m_btnBuy",   "btnStartGame", "btn_Play", "btn_Close",
    "ItemProp_5",     "m_hint",     "m_language",   "btnMore",    kShopClose,  "btnAdClose"};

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
  bool buyWindow = false;   // the booster purchase window is open
  int buyOffer = 0;         // the shop row it sells
  bool shopWindow = false;  // the shop window is open
  std::vector<int> shelf;   // the offers its shelf shows
  bool advert = false;      // an advert covers the screen
  bool atRest = true;       // nothing runs that could change the level by itself
  bool lesson = false;      // the tutorial's mask is on show
  bool lessonLink = false;  // ... and waits for its taught move
  Json play;                // the board, moves, goals and score, for steps that must not change them
  Json hint;                // the cells the idle hint marks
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
  for (const Json& w : dump["ui"].value("windows", Json::array())) {
    s.buyWindow = s.buyWindow || w == "helpprop";
    s.shopWindow = s.shopWindow || w == "shopdialog";
  }
  if (s.buyWindow)
    if (const HelpProp* window = UIManager::instance().Windows()->object()->getComponentInChildren<HelpProp>();
        window && window->Offer())
      s.buyOffer = window->Offer()->ID;
  if (s.shopWindow && dump["ui"].contains("shop"))
    for (const Json& offer : dump["ui"]["shop"]["window"]["offers"])
      if (offer.value("shown", false)) s.shelf.push_back(offer["id"].get<int>());
  s.advert = eng::Object::findAnywhere("btnAdClose") != nullptr;
  const GuideUI* guide = GuideManager::HasInstance() ? GuideManager::instance().Overlay() : nullptr;
  s.lesson = guide && guide->MaskShown();
  s.lessonLink = s.lesson && GuideManager::instance().isGuideLink;
  s.atRest = !s.advert && (!s.inLevel || BoardAtRest());
  const Json board = dump.value("board", Json::object()), level = dump.value("level", Json::object());
  s.play = {board.value("tiles", Json()), board.value("overlays", Json()), level.value("step", Json()),
            level.value("goals", Json()), level.value("score", Json())};
  s.hint = board.value("hint", Json::array());
  return s;
}

bool Panel(const Snapshot& s, const char* name) { return s.panels.is_object() && s.panels.value(name, false); }

int ConstantValue(const std::string& key) {
  const TConstant* row = ConfigManager::instance().Constants.find(key);
  return row ? row->Value : 0;
}

// What buying shop row `offer` changes: a gold offer (PType 1) its price in gold,
// truncated; a granted one (PType 2) nothing; then its drop's items (credited where their
// rows say).
ItemCounts PurchaseOf(int offer) {
  ItemCounts change{};
  const ConfigManager& config = ConfigManager::instance();
  const TShop* row = config.Shop.find(offer);
  if (!row) return change;
  if (row->PType == 1) change[0] -= static_cast<int>(row->Price);
  if (const TDrop* drop = config.Drop.find(row->Content))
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
  bool guided = false;  // a new player, the tutorial still to come

 private:
  // The dump answers ok:false while no level has been started; its other sections are read.
  Json DumpAll() { return runner->ExecuteLine(R"({"cmd":"dump","what":"all"})"); }
  // Frame by frame until board input is free (a release has ended), then a few frames more.
  Json UntilTheBoardLetsGo() {
    for (int frame = 0; frame < 180 && TileManager::instance().InputBlocked(); ++frame)
      runner->ExecuteLine(R"({"cmd":"wait","seconds":0.0167})");
    return runner->ExecuteLine(R"({"cmd":"wait","seconds":)" + std::to_string(rng.range(0, 9) / 60.0) + "}");
  }
  // The window loses focus, stays away up to half a second, and gains it again.
  Json AwayAndBack() {
    const std::string away = R"({"cmd":"wait","seconds":)" + std::to_string(rng.range(0, 31) / 60.0) + "}";
    for (const char* line : {R"({"cmd":"focus","state":"lost"})", away.c_str()}) {
      history.push_back(line);
      if (const Json answer = runner->ExecuteLine(line); !answer.value("ok", false)) return answer;
    }
    history.push_back(R"({"cmd":"focus","state":"gained"})");
    return runner->ExecuteLine(history.back());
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
  std::string ChooseInLesson(std::string& kind);
  void CheckSomethingAnswers();
  void Check(const Snapshot& before, const Snapshot& after, const std::string& kind, const Json& answer);
  Snapshot WithoutPurchase(const Snapshot& before, Snapshot after, const std::string& kind);
  void CheckItems(const Snapshot& before, const Snapshot& after, const std::string& kind, AttemptLedger& ledger);
  void CheckGold(const Snapshot& before, const Snapshot& after, AttemptLedger& ledger);
  void CheckItemLedger();
  void CheckProgress(const Snapshot& before, const Snapshot& after, const std::string& kind);
  void CheckQuietStep(const Snapshot& before, const Snapshot& after, const std::string& kind, const AttemptLedger& ledger);
  void CheckHint(const Snapshot& after);

  eng::Random rng;
  int stepNo = 0;
  int cost = 0, reward = 0;
  std::map<std::string, int> startItems;  // the purse the save began with
  std::string lastKind;             // what the step before did
  std::deque<std::string> history;  // the last commands, for the failure message
  std::vector<std::string> faults;
  std::map<int, AttemptLedger> ledgers;
  AttemptLedger stepStart;            // the ledger of the attempt in play as the step began
  SavedRecords savedRecords;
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
  // Back, focus and the idle hint, more often at the moments that test them: the frames
  // the board lets go, a win's sequence, a revive's flight.
  const bool moment = lastKind == "free" || s.reviving || (Panel(s, "win") && !s.atRest);
  const int extra = rng.range(0, 100);
  if (extra < (moment ? 12 : 5)) {
    kind = "back";
    return R"({"cmd":"key","key":"back"})";
  }
  if (extra < (moment ? 18 : 7)) {
    kind = "focus";  // lost, a few frames away, gained (not a runner line)
    return "(focus lost, up to half a second away, focus gained)";
  }
  if (extra < (moment ? 18 : 8) && s.inLevel) {
    kind = "idle";  // long enough for the idle hint
    return R"({"cmd":"wait","seconds":)" + std::to_string(rng.range(330, 390) / 60.0) + "}";
  }
  if (s.advert && rng.range(0, 2) == 0) return Pick({"btnAdClose"}, kind);
  if (s.lesson && !s.advert && rng.range(0, 3) != 0) return ChooseInLesson(kind);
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
  if (s.shopWindow) {
    std::vector<std::string> shop = {"btnMore", kShopClose};
    for (const int offer : s.shelf) shop.push_back("ShopItem_" + std::to_string(offer) + "/btnBuy");
    return Pick(shop, kind);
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

// The tutorial's mask: a tap on its dark part, the move it teaches through its holes, or
// the player leaving and coming back in the middle of the lesson (an odd level's advert).
std::string GameSoak::ChooseInLesson(std::string& kind) {
  if (rng.range(0, 3) == 0) {
    kind = "focus";
    return "(focus lost, up to half a second away, focus gained)";
  }
  const GuideSingleUIBase* stage = GuideManager::instance().Stage();
  const GuideStageScript* script = stage ? GuideScriptFor(GuideManager::instance().m_StepId) : nullptr;
  const std::vector<CellPos>& taught = script ? script->path : GuideFirstStage::kPath;
  if (GuideManager::instance().isGuideLink && rng.range(0, 4) != 0) {
    Json cells = Json::array();
    for (const CellPos c : taught) cells.push_back({c.x, c.y});
    kind = "path";
    ++counts["taught moves drawn"];
    return R"({"cmd":"path","cells":)" + cells.dump() + "}";
  }
  kind = "lesson tap";
  return R"({"cmd":"pointer","event":"click","at":[0,-800]})";
}

// Judged at rest, after a settle: a screen waiting for its own next moment (a lesson's
// tap that binds 0.7 s on, a panel sliding in) is given two seconds to answer.
void GameSoak::CheckSomethingAnswers() {
  testing::AssertionResult answers = SomethingAnswers(app->Events());
  for (int tenth = 0; tenth < 20 && !answers; ++tenth) {
    runner->ExecuteLine(R"({"cmd":"wait","seconds":0.1})");
    answers = SomethingAnswers(app->Events());
  }
  ++counts[answers ? "something answers" : "nothing answers"];
  if (!answers) Fault(std::string(answers.message()) + "\nui: " + Dump("ui").dump());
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

// Every count is the purse plus what the saved ledger says changed it, and every grant a
// paying record made is credited exactly.
void GameSoak::CheckItemLedger() {
  const DataManager& d = DataManager::instance();
  const Dat_ItemInfo& record = d.itemInfo.data;
  for (const auto& [id, count] : record.items) {
    int told = startItems.contains(id) ? startItems.at(id) : 0;
    for (const auto& [label, changes] : record.ledger)
      if (const int* n = changes.find(id)) told += *n;
    if (count != told) Fault("item " + id + " holds " + std::to_string(count) + ", its ledger says " + std::to_string(told));
  }
  for (const GrantTotals* grants : {&d.playerInfo.data.grants, &d.levelInfo.data.grants})
    for (const auto& [label, granted] : *grants)
      for (const auto& [id, total] : granted)
        if (d.itemInfo.Ledger(label, id) != total)
          Fault(label + " granted " + std::to_string(total) + " of item " + id + ", credited " +
                std::to_string(d.itemInfo.Ledger(label, id)));
}

void GameSoak::CheckProgress(const Snapshot& before, const Snapshot& after, const std::string& kind) {
  const int rise = after.currentLevel - before.currentLevel;
  if (rise == 0) return;
  AttemptLedger& l = ledgers[before.attempt];
  // The win is stored in the step that wins it; the win panel's buttons only move on.
  if (rise != 1 || l.wins != 1 || l.recorded || before.level != before.currentLevel)
    Fault("progress went " + std::to_string(before.currentLevel) + " -> " + std::to_string(after.currentLevel) +
          " on " + kind + " (attempt won " + std::to_string(l.wins) + ", recorded " + std::to_string(l.recorded) + ")");
  l.recorded = true;
}

// Back, focus lost and regained, and a setting changed are no moves: they pay nothing
// and start nothing; from rest they leave the level, the progress and the purse as they
// were (Back ends an attempt only as the last chance's answer, which is a loss).
void GameSoak::CheckQuietStep(const Snapshot& before, const Snapshot& after, const std::string& kind,
                              const AttemptLedger& ledger) {
  const bool setting = std::find(kSettings.begin(), kSettings.end(), kind) != kSettings.end();
  if (kind != "back" && kind != "focus" && !setting) return;
  ++counts[kind + (before.atRest ? " from rest" : " while busy")];
  if (setting && (before.inLevel != after.inLevel || after.attempt != before.attempt))
    Fault(kind + " left or restarted the level");
  if (kind == "back" || kind == "focus") {
    if (after.attempt != before.attempt) Fault(kind + " started attempt " + std::to_string(after.attempt));
    if (after.revives != before.revives) Fault(kind + " revived");
  }
  if (!before.atRest || after.attempt != before.attempt) return;
  if (after.items != before.items) Fault(kind + " from rest changed gold or items");
  if (after.currentLevel != before.currentLevel || after.starCount != before.starCount)
    Fault(kind + " from rest changed the progress");
  const bool lastChanceAnswered = kind == "back" && Panel(before, "lastchance") && ledger.losses > stepStart.losses;
  if ((ledger.wins != stepStart.wins || ledger.losses != stepStart.losses) && !lastChanceAnswered)
    Fault(kind + " from rest ended the attempt");
  if (kind != "back" && before.inLevel && after.play != before.play)
    Fault(kind + " from rest changed the level: " + before.play.dump() + " -> " + after.play.dump());
}

// The hint marks a path the board would take as it stands.
void GameSoak::CheckHint(const Snapshot& after) {
  if (!after.inLevel || !after.hint.is_array() || after.hint.empty()) return;
  ++counts["hints seen"];
  const TileManager& tiles = TileManager::instance();
  if (after.hint.size() < 3) Fault("the hint marks " + after.hint.dump());
  for (std::size_t i = 0; i < after.hint.size(); ++i) {
    const CellPos c{after.hint[i][0].get<int>(), after.hint[i][1].get<int>()};
    if (!tiles.ValidCheck(c.x, c.y)) Fault("the hint marks " + after.hint.dump() + ", a cell no path can take");
    if (i == 0) continue;
    const CellPos p{after.hint[i - 1][0].get<int>(), after.hint[i - 1][1].get<int>()};
    const bool neighbours = std::max(std::abs(c.x - p.x), std::abs(c.y - p.y)) == 1;
    if (!neighbours || !tiles.QueryTile(c.x, c.y)->CanFollow(*tiles.QueryTile(p.x, p.y)))
      Fault("the hint marks " + after.hint.dump() + ", not a path of linked neighbours");
  }
}

// A tap in an open purchase or shop window may buy one offer it shows; the rest of the
// step is then judged as if the purchase had not changed the counts. An offer counts as
// bought when taking exactly its change away leaves what the other rules can explain
// (each item down by at most one, the gold by revives and a reward); a purchase that
// changed anything else is left in, and those rules find it.
Snapshot GameSoak::WithoutPurchase(const Snapshot& before, Snapshot after, const std::string& kind) {
  if (kind == "back" || kind == "focus") return after;  // neither buys anything
  std::vector<int> offers = before.shelf;
  if (before.buyOffer) offers.push_back(before.buyOffer);
  const int revives = before.attempt == after.attempt ? after.revives - before.revives : after.revives;
  for (const int offer : offers) {
    const ItemCounts change = PurchaseOf(offer);
    bool fits = change != ItemCounts{};
    for (std::size_t k = 1; k < 8; ++k) {
      const int rest = after.items[k] - before.items[k] - change[k];
      fits = fits && rest <= 0 && rest >= -1;
    }
    const int gold = after.items[0] - before.items[0] - change[0] + cost * revives;
    if (!fits || (gold != 0 && gold != reward)) continue;
    for (std::size_t i = 0; i < 8; ++i) after.items[i] -= change[i];
    ++counts["purchases"];
    ++counts[change[0] < 0 ? "purchases for gold" : "purchases granted"];
    return after;
  }
  return after;
}

void GameSoak::Check(const Snapshot& before, const Snapshot& seen, const std::string& kind, const Json& answer) {
  const Snapshot after = WithoutPurchase(before, seen, kind);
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
  CheckItemLedger();
  CheckProgress(before, after, kind);
  CheckQuietStep(before, seen, kind, ledger);
  CheckHint(after);
  if (testing::AssertionResult r = savedRecords.MatchMemory(); !r) Fault(r.message());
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
  rng.setSeed(seed);
  const Purse purse = kPurses[static_cast<std::size_t>(rng.range(0, static_cast<int>(kPurses.size())))];
  nlohmann::json items = {{"0", purse.gold}};
  for (int k = 1; k <= 7; ++k) items[std::to_string(k)] = purse.items;
  for (const auto& [id, count] : items.items()) startItems[id] = count.get<int>();
  WriteSave("DAT_ITEM_INFO", {{"items", items}});
  TempDir::Write(dir.file("data") + "/prefs.json",
                 guided ? R"({"AdAvailability": "always"})" : R"({"AdAvailability": "every:3"})");
  Boot();
  ASSERT_FALSE(HasFatalFailure());
  cost = ConstantValue(Constant::REVIVAL_COIN);
  reward = ConstantValue(Constant::PASS_REWARD);
  Listen(true);
  Snapshot before = Read(DumpAll());
  ASSERT_EQ(before.items[0], purse.gold) << "the save was read";
  counts["gold at the start " + std::to_string(purse.gold)] = 1;
  for (stepNo = 0; stepNo < kSteps; ++stepNo) {
    std::string kind;
    const std::string line = Choose(before, kind);
    history.push_back(line);
    if (history.size() > 12) history.pop_front();
    stepStart = Ledger();
    const Json answer = kind == "free" ? UntilTheBoardLetsGo() : kind == "focus" ? AwayAndBack() : runner->ExecuteLine(line);
    ++counts[kind + (answer.value("ok", false) ? "" : " refused")];
    if (kind == "focus" && before.lesson) ++counts["focus during a lesson"];
    if (kind == "btnAdClose" && before.lesson) ++counts["advert closed during a lesson"];
    if (kind == "settle" && answer.value("ok", false)) CheckSomethingAnswers();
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
  EXPECT_GT(counts["purchases"], 0) << seen.str();
  if (purse.gold < 1000) {
    EXPECT_GT(counts["purchases granted"], 0) << "the shop window was never used: " << seen.str();
  }
  EXPECT_GT(counts["back from rest"], 0) << seen.str();
  EXPECT_GT(counts["focus from rest"], 0) << seen.str();
  EXPECT_GT(counts["hints seen"], 0) << seen.str();
  if (guided) {
    EXPECT_GT(counts["taught moves drawn"], 0) << seen.str();
    EXPECT_GT(counts["focus during a lesson"], 0) << seen.str();
  }
}

TEST_P(GameSoak, RandomPlayKeepsTheLevelRules) {
  seed = GetParam();
  Soak();
}

// A new player: the lessons of levels 1, 6, 11, 21 and 37 come up among the random play.
class GuidedSoak : public GameSoak {};

TEST_P(GuidedSoak, RandomPlayNeverLocksANewPlayerIn) {
  seed = GetParam();
  tutorial = true;
  guided = true;
  Soak();
}

INSTANTIATE_TEST_SUITE_P(Seeds, GuidedSoak, ::testing::Values(5u, 8u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Seeds, GameSoak, ::testing::Values(20261223u, 99u, 3u, 13u, 21u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
}  // namespace level_test
