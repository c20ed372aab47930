#include "game/app/start_game.hpp"

#include "eng/core/clock.hpp"
#include "eng/core/log.hpp"
#include "eng/core/random.hpp"
#include "eng/platform/files.hpp"
#include "eng/platform/prefs.hpp"
#include "eng/ui/application.hpp"
#include "game/app/advert_links.hpp"
#include "game/board/board_level_bridge.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_link_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/core/asset_manager.hpp"
#include "game/core/game_root.hpp"
#include "game/config/language_manager.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/game_utility.hpp"
#include "game/data/http_manager.hpp"
#include "game/guide/guide_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/drop_manager.hpp"
#include "game/level/shop_manager.hpp"
#include "game/level/item_manager.hpp"
#include "game/lobby/chest_manager.hpp"
#include "game/lobby/clock_manager.hpp"
#include "game/lobby/player_manager.hpp"
#include "game/lobby/wall_clock.hpp"
#include "game/lobby/lobby_tracking.hpp"
#include "game/presentation/comfort_settings.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/services/hx_track.hpp"
#include "game/services/ios_login_manager.hpp"
#include "game/services/local_account.hpp"
#include "game/services/sdk_manager.hpp"
#include "game/services/ta_api_utility.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
// Language texts of the data store's notices to the player.
constexpr int kTextProgressRestored = 20041;
constexpr int kTextCannotSave = 20042;
constexpr int kTextProgressLost = 20044;

int DataNoticeText(DataNotice notice) {
  switch (notice) {
    case DataNotice::ProgressRestored: return kTextProgressRestored;
    case DataNotice::ProgressLost: return kTextProgressLost;
    case DataNotice::CannotSave: break;
  }
  return kTextCannotSave;
}

bool ToastDataNotice(DataNotice notice) {
  return UIManager::Toast(LanguageManager::instance().GetText(DataNoticeText(notice)));
}

struct StartupState {
  std::optional<std::uint32_t> seed;
  std::function<void(const std::string&)> fatal;
  std::string error;
  bool started = false;
};
StartupState& State() {
  static StartupState s;
  return s;
}
// The platform sign-in runs on the installation's local account; no screen starts it.
void StartSignIn() {
  const std::string dir = eng::files::dataDir();
  IOSLoginManager::getInstance().Start(std::make_unique<LocalAccountProvider>(dir));
  SdkManager::instance().deviceId = [dir] { return LocalAccountProvider(dir).InstallId(); };
}
}  // namespace

void StartGame::SetSeedOverride(std::optional<std::uint32_t> seed) { State().seed = seed; }
void StartGame::SetFatalHandler(std::function<void(const std::string&)> handler) { State().fatal = std::move(handler); }
const std::string& StartGame::StartupError() { return State().error; }
bool StartGame::Started() { return State().started; }

std::uint32_t StartGame::SeedFromTime(std::int64_t unixSeconds) {
  const std::int64_t s = unixSeconds % 60;
  return static_cast<std::uint32_t>(s < 0 ? s + 60 : s);
}

void StartGame::start() {
  State().error.clear();
  // A stint is game time, as everything else the game measures: the fixed frames headless,
  // and the clock command's jumps while the player is in the game.
  UserUtility::SetStintClock([] { return eng::clock().unscaledTime() + wallclock::Advanced(); });
  // The game starts in the foreground: the time of entry is now, as a focus gained would set it.
  UserUtility::Instance().AppResume();
  pauseListener_ = eng::application().onPause.addListener([this](bool paused) { OnApplicationFocus(!paused); });
  State().started = RunSequence();
}

void StartGame::onDestroy() {
  UserUtility::SetStintClock(nullptr);
  if (pauseListener_) eng::application().onPause.removeListener(pauseListener_);
  pauseListener_ = 0;
}

void StartGame::Fail(const std::string& message) {
  State().error = "start-up failed: " + message;
  eng::log::error(State().error);
  if (State().fatal) State().fatal(State().error);
}

bool StartGame::RunSequence() {
  // 1. Frame rate.
  eng::clock().setTargetFrameRate(60);
  // 2. Random seed.
  // Whole seconds, truncated: 12:00:59.6 is second 59, not the next minute's 0.
  const std::int64_t micros = GameUtility::NowMicroseconds();
  const std::int64_t now = micros >= 0 ? micros / 1000000 : (micros - 999999) / 1000000;
  eng::random().setSeed(State().seed ? *State().seed : SeedFromTime(now));
  if (eng::files::dataDir().empty()) {
    Fail(eng::files::dataDirProblem());
    return false;
  }
  if (eng::prefs().path().empty()) eng::prefs().open(eng::files::dataDir() + "/prefs.json");
  // 3. Login report. The report files live in the data directory, so they open here.
  TAApiUtility::Instance().OpenLogs();
  HxTrack::TrackLogin();
  StartSignIn();

  // 4. Managers, each created by its accessor and initialised exactly once.
  AssetManager::instance().Init();  // 4.1
  if (!AssetManager::instance().InitError().empty()) {
    Fail(AssetManager::instance().InitError());
    return false;
  }
  ConfigManager::instance().Init();  // 4.2
  if (!ConfigManager::instance().Loaded()) {
    Fail(ConfigManager::instance().LoadError());
    return false;
  }
  LanguageManager::instance().Init();  // 4.3
  LoadComfortSettings();               // reduced motion applies from the first frame
  UIManager::instance().Init();  // 4.4: layers 1, 2, 3 from GameRoot
  HttpManager::instance().Init();  // 4.5: its worker waits for requests from here on
  DataManager::instance().Init();  // 4.6
  DataManager::instance().notify = ToastDataNotice;
  EffectManager::instance().Init();  // 4.7
  AudioManager::instance().Init();             // 4.8
  AudioManager::instance().SetBgVolume(0.7f);  // 4.9
  ConnectAdverts();  // 4.10 AdNetworkManager, and the screens' advert links
  GameController::instance().Init();  // 4.11
  MapManager::instance().Init();       // 4.12
  TileManager::instance().Init();      // 4.13
  TileLinkManager::instance().Init();  // 4.14
  SpecialTileManager::instance().Init();  // 4.15
  ConnectBoardToLevel();                  // the board's links to the level flow
  GuideManager::instance().Init();  // 4.16
  ItemManager::instance().Init();  // 4.17
  DropManager::instance().Init();  // 4.18
  ShopManager::instance().Init();  // 4.19
  ChestManager::instance().Init();   // 4.20
  PlayerManager::instance().Init();  // 4.21
  ClockManager::instance().Init();    // 4.22

  // 5. Pack "gamepad": template "GamePad" under GameRoot's mUICanvas, deactivated at once.
  if (GameRoot* root = GameRoot::instance(); root && root->mUICanvas) {
    AssetManager::instance().LoadAssetBundle(Constant::BUNDLE_GAMEPAD);
    if (eng::Object* pad = AssetManager::instance().LoadTemplate(Constant::BUNDLE_GAMEPAD, "GamePad", root->mUICanvas.get()))
      pad->setActive(false);
  }
  UIManager::instance().LoadUI("welcome");  // 6. The lobby (its layer loads the pack "welcome").
  GuideEvents().NotifyEvent(GuideEventID::GUIDE_STEP_1);  // 7.
  // 8. Pack "tips": template "Tips" under the tip layer.
  if (GameRoot* root = GameRoot::instance(); root && root->mTipLayer) {
    AssetManager::instance().LoadAssetBundle(Constant::BUNDLE_TIPS);
    AssetManager::instance().LoadTemplate(Constant::BUNDLE_TIPS, "Tips", root->mTipLayer.get());
  }
  TAApiUtility::Instance().AutoTrack();  // 9.
  lobbyTracking().firstLogin = [] { TAApiUtility::Instance().FirstLogin(); };
  AudioManager::instance().PlayBg(15);  // 10. Lobby music.
  // 11. Crash-reporter check.
  return true;
}

void StartGame::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) UserUtility::Instance().AppResume();
  else UserUtility::Instance().AppPause();
}
