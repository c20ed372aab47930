/*
 * Reads live game state into JSON for the runner's "dump" command, through four section readers
 * that share no state and write nothing back to the game. A reader first tests whether the objects
 * it depends on exist; if they don't, it returns early with a reason in `missing` and no fields.
 * Otherwise it fills `fields` through small helpers that turn one window, panel or record into
 * JSON. A later gap, such as an in-game screen that isn't built, adds a reason but keeps what was
 * read. The caller joins the reasons and turns the answer into ok:false if there are any.
 */
#include "game/automation/state_dump.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "eng/ui/button.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/text.hpp"
#include "game/automation/board_state.hpp"
#include "game/automation/shop_state.hpp"
#include "game/config/language_manager.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/game_pause.hpp"
#include "game/level/idle_hint.hpp"
#include "game/level/lose_settlement.hpp"
#include "game/level/win_settlement.hpp"
#include "game/guide/guide_manager.hpp"
#include "game/guide/guide_step_base.hpp"
#include "game/guide/guide_ui.hpp"
#include "game/lobby/level_panel.hpp"
#include "game/lobby/main_ui.hpp"
#include "game/lobby/chest_award_ui.hpp"
#include "game/lobby/chest_manager.hpp"
#include "game/lobby/player_manager.hpp"
#include "game/presentation/comfort_settings.hpp"
#include "game/services/ad_network_manager.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/sce_layer.hpp"
#include "game/ui/tip_layer.hpp"
#include "game/ui/toast.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/ui/wnd_layer.hpp"

namespace {

// A handle whose window is gone gives JSON null, so the "scene" key stays present even with no
// scene.
Json WindowId(const eng::Weak<BaseUI>& w) {
  const BaseUI* ui = w.get();
  return ui ? Json(ui->uiConfig.ID) : Json(nullptr);
}

// The texts of the toast lines on show, oldest line first; empty before the first toast.
Json ToastTexts(const TipLayer* tips) {
  Json out = Json::array();
  if (!tips) return out;
  // Looking up with find leaves the tip map unchanged; an absent key and an expired window both
  // end as null and give an empty list.
  auto it = tips->mTips.find("toast");
  const BaseUI* window = it == tips->mTips.end() ? nullptr : it->second.get();
  if (!window || !window->object()->activeInHierarchy()) return out;
  for (std::size_t i = 0; i < window->object()->childCount(); ++i) {
    const eng::Object* line = window->object()->child(i);
    const ToastItem* item = line->getComponent<ToastItem>();
    // The window was already found active in the hierarchy, so the line's own flag is enough here.
    // Children that aren't toast items are skipped.
    if (!item || !line->activeSelf()) continue;
    if (const eng::Text* text = item->mText.get()) out.push_back(text->text());
  }
  return out;
}

// A saved record as the file holds it (before scrambling).
template <class Holder>
Json SavedRecord(const Holder& holder) {
  // Parsing the text back nests the record as a JSON object instead of one long quoted string.
  return Json::parse(ToJsonText(holder.data));
}

// Every entry is a pair that starts with a string, so the list becomes a JSON object; being an
// ordered type, it keeps the keys in the order written here.
Json StatsJson(const LevelPlayStats& d) {
  return Json{{"UseProp1", d.UseProp1},         {"UseProp2", d.UseProp2},         {"UseProp3", d.UseProp3},
              {"UseProp4", d.UseProp4},         {"Deadlock", d.Deadlock},         {"UseBoosters1", d.UseBoosters1},
              {"UseBoosters2", d.UseBoosters2}, {"UseBoosters3", d.UseBoosters3}, {"TargetNum", d.TargetNum},
              {"NowTargetNum", d.NowTargetNum}, {"MoveCount", d.MoveCount},       {"NowMoveCount", d.NowMoveCount},
              {"MakeRow", d.MakeRow},           {"MakeColumn", d.MakeColumn},     {"MakeBomb", d.MakeBomb},
              {"ReviveNum", d.ReviveNum}};
}

// A panel counts as shown while its object is active in the in-game screen.
template <class Panel>
bool Shown(const eng::Weak<Panel>& panel) {
  // An expired handle counts as not shown, so callers can pass panels that were never built.
  const Panel* p = panel.get();
  return p && p->object()->activeInHierarchy();
}

// The lose panel's missing-goal lines as they show, top first.
Json NearMissJson(const GamePad& pad) {
  Json lines = Json::array();
  const LoseSettlement* lose = pad.m_lose.get();
  if (!lose || !lose->object()->activeInHierarchy()) return lines;
  for (const eng::Weak<eng::Text>& l : lose->m_missLines)
    if (const eng::Text* text = l.get(); text && text->object()->activeInHierarchy()) lines.push_back(text->text());
  return lines;
}

Json PanelsJson(const GamePad& pad) {
  return Json{{"win", Shown(pad.m_win)},
              {"lose", Shown(pad.m_lose)},
              {"lastchance", Shown(pad.m_lastchance)},
              {"pause", Shown(pad.m_gamePause)}};
}

// The lobby's own panels (not windows); both false while the lobby is not the scene.
Json LobbyPanelsJson(const BaseUI* scene) {
  // The lobby is recognised by its MainUI component, so a null scene and any other scene both take
  // the all-false answer.
  const MainUI* lobby = scene ? scene->object()->getComponent<MainUI>() : nullptr;
  if (!lobby) return Json{{"levelmap", false}, {"settings", false}};
  return Json{{"levelmap", Shown(lobby->m_levelPanel)}, {"settings", Shown(lobby->m_gameSetting)}};
}

Json SettingsJson() {
  return Json{{"hints", HintsOn()},
              {"reducedMotion", ReducedMotion()},
              {"language", LanguageName(LanguageManager::instance().L_ID())}};
}

// Gives one [x, y] pair per hinted cell, and an empty array rather than null when no hint is live.
Json HintJson() {
  Json cells = Json::array();
  if (const IdleHint* hint = IdleHint::Live())
    for (const CellPos c : hint->Cells()) cells.push_back(Json::array({c.x, c.y}));
  return cells;
}

}  // namespace

DumpSection DumpBoard() {
  DumpSection s;
  const std::string missing = BoardMissingReason();
  // Any reason drops the whole section, so a board answer has either all five fields or none.
  if (!missing.empty()) {
    s.missing.push_back(missing);
    return s;
  }
  s.fields["tiles"] = BoardTiles();
  s.fields["overlays"] = BoardOverlays();
  s.fields["selected"] = SelectedCells();
  s.fields["blocked"] = BoardBlocked();
  s.fields["hint"] = HintJson();
  return s;
}

DumpSection DumpLevel() {
  DumpSection s;
  if (!GameController::HasInstance()) {
    s.missing.push_back("level state not available yet (no level controller)");
    return s;
  }
  const GameController& gc = GameController::instance();
  // Sorted by key: the controller's map has no stable order, the answer must.
  const std::map<std::string, int> sorted(gc.Goals().begin(), gc.Goals().end());
  // Starts as an object so that a level without goals gives {} and not null. Insertion order is
  // kept, so goals b:2 and a:5 come out as a:5, b:2.
  Json goals = Json::object();
  for (const auto& [key, left] : sorted) goals[key] = left;
  s.fields = Json{{"level", gc.Level},     {"map", gc.MapId()},       {"step", gc.Step},
                  {"score", gc.Score},     {"star", gc.Star},         {"goals", std::move(goals)},
                  {"isOver", gc.IsOver()}, {"isCanRevive", gc.IsCanRevive()}, {"stats", StatsJson(gc.data)}};
  return s;
}

// For a button handle this non-template overload is preferred to the panel template above; the
// test is the same.
bool Shown(const eng::Weak<eng::Button>& button) { return button.get() && button->object()->activeInHierarchy(); }

// The award window's slots as they show (name, count text) and which buttons show.
Json AwardJson(const ChestAwardUI& award) {
  Json slots = Json::array();
  for (const ChestItemCpt* slot : award.mAwardCpt) {
    if (!slot->object()->activeSelf()) continue;
    const eng::Text* name = slot->objName.get();
    const eng::Text* count = slot->objNum.get();
    // A slot with a missing text part is still listed, with "" in its place, so both keys are
    // present in each entry.
    slots.push_back({{"name", name ? name->text() : ""}, {"count", count ? count->text() : ""}});
  }
  return {{"slots", std::move(slots)},
          {"buttons",
           {{"open", Shown(award.btnOpen)}, {"collect", Shown(award.btnCollect)}, {"adCollect", Shown(award.btnADCollect)}}}};
}

// The tutorial as a script follows it: the stage counter, the step last run (-1 before
// the first), what the overlay shows and its holes as [left, bottom, right, top] on the canvas.
Json GuideJson() {
  // These defaults stand for whatever isn't reached below: without a guide manager only "stage"
  // can differ from them, and without an overlay only "stage", "step" and "link" can.
  Json g{{"stage", DataManager::HasInstance() ? DataManager::instance().playerInfo.guideStep() : 0},
         {"step", -1}, {"overlay", false}, {"mask", false}, {"caption", false}, {"holes", Json::array()},
         {"bubble", nullptr}, {"finger", false}, {"fingerCycling", false}, {"link", false}};
  if (!GuideManager::HasInstance()) return g;
  const GuideManager& guide = GuideManager::instance();
  g["link"] = guide.isGuideLink;
  if (const GuideSingleUIBase* stage = guide.Stage()) g["step"] = stage->mStep;
  const GuideUI* ui = guide.Overlay();
  if (!ui) return g;
  g["overlay"] = true;
  g["mask"] = ui->MaskShown();
  g["caption"] = ui->CaptionShown();
  if (const GuideMask* mask = ui->guideMask.get()) {
    const eng::Canvas* canvas = eng::Canvas::of(mask->object());
    for (int i = 0; i < eng::ImageMaterial::kMaxHoles; ++i) {
      const eng::Vec4 h = mask->Hole(i);
      // An all-zero entry is an unused slot; skipping it keeps "holes" to the real openings.
      if (h == eng::Vec4{}) continue;
      // A hole is stored as centre and half size: (100, 200, 30, 40) gives the corners (70, 160)
      // and (130, 240) before the canvas transform.
      eng::Vec2 a{h.x - h.z, h.y - h.w}, b{h.x + h.z, h.y + h.w};
      if (canvas) a = canvas->object()->localToWorld(a), b = canvas->object()->localToWorld(b);
      g["holes"].push_back({a.x, a.y, b.x, b.y});
    }
  }
  if (ui->TipsShown()) g["bubble"] = ui->TipContent();
  g["finger"] = ui->FingerShown();
  g["fingerCycling"] = ui->FingerCycling();
  // This key has no default: it exists only while the finger shows, so a reader must check
  // "finger" first.
  if (ui->FingerShown()) g["fingerAt"] = {ui->FingerPosition().x, ui->FingerPosition().y};
  return g;
}

// The house advert lies above every window (its own canvas), so it is no window of theirs.
Json AdvertJson() {
  if (!AdNetworkManager::HasInstance()) return nullptr;
  const HouseAdProvider& p = AdNetworkManager::instance().provider;
  if (p.Showing() == AdKind::None) return nullptr;
  // None was ruled out above, so any kind other than Rewarded is reported as "interstitial".
  return Json{{"kind", p.Showing() == AdKind::Rewarded ? "rewarded" : "interstitial"}, {"secondsLeft", p.SecondsLeft()}};
}

DumpSection DumpUi() {
  DumpSection s;
  SceLayer* scene = UIManager::HasInstance() ? UIManager::instance().Scene() : nullptr;
  WndLayer* windows = UIManager::HasInstance() ? UIManager::instance().Windows() : nullptr;
  if (!scene || !windows) {
    s.missing.push_back("window manager not available yet");
    return s;
  }
  s.fields["scene"] = WindowId(scene->mCurSceneUI);
  Json open = Json::array();
  // Hidden windows go first and the active one last: hidden A and B with C active give [A, B, C].
  // Expired handles are skipped.
  for (const eng::Weak<BaseUI>& w : windows->mHideWnds)
    if (w.get()) open.push_back(WindowId(w));
  if (windows->mActiveWnd.get()) open.push_back(WindowId(windows->mActiveWnd));
  // Must be read before `open` is moved into the fields on the next line. With no window open it
  // copies the scene, which may itself be null.
  const Json active = open.empty() ? s.fields["scene"] : open.back();
  s.fields["windows"] = std::move(open);
  s.fields["active"] = active;
  s.fields["toasts"] = ToastTexts(UIManager::instance().Tips());
  s.fields["advert"] = AdvertJson();
  s.fields["guide"] = GuideJson();
  s.fields["lobby"] = LobbyPanelsJson(scene->mCurSceneUI.get());
  s.fields["settings"] = SettingsJson();
  // The cast gives null both for another kind of window and for no window, and the "award" key is
  // then left out.
  if (const auto* award = dynamic_cast<const ChestAwardUI*>(windows->mActiveWnd.get())) s.fields["award"] = AwardJson(*award);
  if (Json shop = ShopShelvesJson(*scene, *windows); !shop.is_null()) s.fields["shop"] = std::move(shop);
  if (const GamePad* pad = GamePad::Instace()) {
    s.fields["panels"] = PanelsJson(*pad);
    s.fields["nearMiss"] = NearMissJson(*pad);
  } else {
    // Only "panels" and "nearMiss" are lost here, but the reason still makes the answer ok:false,
    // for example when dumping from the lobby before the in-game screen exists.
    s.missing.push_back("panels: the in-game screen is not built");
  }
  return s;
}

DumpSection DumpData() {
  DumpSection s;
  // Both the manager and its file service are required before any record is read.
  if (!DataManager::HasInstance() || !DataManager::instance().fileService()) {
    s.missing.push_back("saved data not loaded");
    return s;
  }
  const DataManager& d = DataManager::instance();
  s.fields["player"] = SavedRecord(d.playerInfo);
  s.fields["items"] = SavedRecord(d.itemInfo);
  s.fields["levels"] = SavedRecord(d.levelInfo);
  s.fields["settings"] = SavedRecord(d.gameSetting);
  s.fields["rank"] = SavedRecord(d.rankInfo);
  // The five records above don't depend on the star meter, so its absence costs only "chests".
  if (PlayerManager::HasInstance() && PlayerManager::instance().HasStarHelper()) {
    const StarHelper& meter = PlayerManager::instance().GetStarHelper();
    s.fields["chests"] = {{"starMeter", meter.GetStarCount()},
                          {"starsToFly", meter.PendingStars()},
                          {"starChests", ChestManager::instance().GetStarChestCount()},
                          {"levelChestIdx", ChestManager::instance().GetLevelChestIdx()}};
  } else {
    s.missing.push_back("chests: the star meter is not created");
  }
  return s;
}
