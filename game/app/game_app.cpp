#include "game/app/game_app.hpp"

#include <algorithm>
#include <optional>

#include "eng/core/clock.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/core/template.hpp"
#include "eng/platform/audio.hpp"
#include "eng/platform/files.hpp"
#include "eng/platform/folder_lock.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/prefs.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/application.hpp"
#include "eng/ui/event_system.hpp"
#include "eng/ui/scene_renderer.hpp"
#include "game/app/game_components.hpp"
#include "game/app/window_memory.hpp"
#include "game/config/constant.hpp"
#include "game/core/developer_mode.hpp"
#include "game/app/start_game.hpp"
#include "game/data/http_manager.hpp"
#include "game/data/http_settings.hpp"
#include "game/data/pref_keys.hpp"
#include "game/data/save_flush.hpp"
#include "game/presentation/audio_control.hpp"
#include "game/services/ad_network_manager.hpp"
#include "game/services/ta_api_utility.hpp"
#include "game/ui/back_key.hpp"

namespace {
// Set by Boot and cleared by the destructor of the same app; not owning.
GameApp* g_current = nullptr;
constexpr const char* kPrefsFile = "prefs.json";
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() {
  if (display_) RememberWindow(*display_);
  FlushSaves(true);  // the last frame's changes, and anything changed since
  SetFrameEndWrites(false);
  if (g_current == this) g_current = nullptr;
  if (pauseListener_) eng::application().onPause.removeListener(pauseListener_);
  SetAudioDevice(nullptr);
  // The server worker must not outlive the objects it logs through.
  if (HttpManager::HasInstance()) HttpManager::instance().Client().Clear();
  TAApiUtility::Instance().Close();  // the report writers stop with the game
}

GameApp* GameApp::Current() { return g_current; }

void GameApp::Fail(const std::string& message) {
  // The first message is kept because later failures are often its consequences; each one is still
  // logged.
  if (error_.empty()) error_ = message;
  eng::log::error(message);
}

bool GameApp::Boot(const GameAppConfig& config) {
  config_ = config;
  g_current = this;
  eng::log::setVerbose(config.verbose);
  eng::files::failWritesPastSizeLimit();
  SetDeveloperMode(config.developer);
  if (!config.dataDir.empty()) {
    if (!eng::files::makeDirs(config.dataDir)) {
      Fail("cannot create the data directory " + config.dataDir);
      return false;
    }
    eng::files::setDataDir(config.dataDir);
  }
  if (eng::files::dataDir().empty()) {
    Fail("cannot start: " + eng::files::dataDirProblem());
    return false;
  }
  if (!LockDataFolder()) return false;
  eng::prefs().open(eng::files::dataDir() + "/" + kPrefsFile);
  if (!config.packDir.empty()) eng::packs().setRoot(config.packDir);

  if (!eng::platform::init(config.headless)) {
    Fail("cannot start SDL");
    return false;
  }
  if (!OpenDisplay()) return false;
  RestoreWindow(*display_, config.windowSizeGiven);
  audio_ = eng::openAudio(config.headless, eng::packs());
  SetAudioDevice(audio_.get());

  SetFrameEndWrites(true);
  events_ = std::make_unique<eng::EventSystem>();
  events_->attach(input_);
  events_->setDragThresholdPixels(10, display_->renderer().pixelsPerUnit());
  view_ = std::make_unique<eng::SceneRenderer>(display_->renderer());
  display_->renderer().setSkipUnchanged(true);

  registerGameComponents();
  StartGame::SetSeedOverride(config.seed);
  HttpSettings::SetUrlOverride(config.serverUrl);
  AdNetworkManager::SetAvailabilityOverride(config.ads);
  StartGame::SetFatalHandler([this](const std::string& message) { Fail(message); });
  return BuildFirstScene();
}

// A second game on the same folder would overwrite the first one's progress with its own
// (the last writer wins), so it does not start. A folder where no lock file can be made
// (read-only, say) still runs: nothing can be saved there anyway, and the game says so.
bool GameApp::LockDataFolder() {
  std::string problem;
  eng::FolderLock::Failure failure = eng::FolderLock::Failure::None;
  folderLock_ = eng::FolderLock::Take(eng::files::dataDir(), &problem, &failure);
  if (folderLock_) return true;
  if (failure == eng::FolderLock::Failure::Held) {
    folderInUse_ = true;
    Fail("cannot start: " + problem + "; close it first, or give this one another folder with --data-dir");
    return false;
  }
  eng::log::warning(problem + "; starting without the one-game-per-folder guard");
  return true;
}

bool GameApp::OpenDisplay() {
  const std::string stored = eng::prefs().getString(PrefKeys::PRESENT_MODE, "auto");
  // The configuration wins over the stored setting: "texture" given with "surface" stored opens
  // with "texture". An unknown word from either source gives a warning and Auto.
  const std::string wanted = config_.present.value_or(stored);
  std::optional<eng::PresentMode> mode = eng::parsePresentMode(wanted);
  if (!mode) {
    eng::log::warning("the present mode \"" + wanted + "\" is not auto, surface or texture; using auto");
    mode = eng::PresentMode::Auto;
  }
  display_ = std::make_unique<eng::Display>();
  const bool open = config_.headless ? display_->openHeadless(config_.width, config_.height)
                                     : display_->openWindow(config_.width, config_.height, "Linkfall", true, *mode);
  if (!open) Fail("cannot open the display");
  return open;
}

bool GameApp::BuildFirstScene() {
  if (!eng::packs().mount(Constant::BUNDLE_COMMON)) {
    Fail(std::string("cannot read the asset pack \"") + Constant::BUNDLE_COMMON + "\" from " + eng::packs().root());
    return false;
  }
  auto text = eng::packs().read(Constant::BUNDLE_COMMON, "MainScene", eng::AssetKind::Template);
  if (!text) {
    Fail("the first scene template \"MainScene\" is missing from pack \"common\"");
    return false;
  }
  eng::Object* root = eng::instantiateText(*text, nullptr, "common/MainScene");
  if (!root) {
    Fail("the first scene template \"MainScene\" could not be built");
    return false;
  }
  root->markPersistent();
  // Back (Escape, the phone's back key) goes to the topmost shown window or panel that
  // answers it (back_key.hpp); on the bare lobby nothing does.
  events_->onBack.addListener([] { PressBack(eng::Object::findRoot("MainScene")); });
  // F11, and leaving the foreground, are the moments the window's placement is worth keeping
  // (besides the end of the run): a killed game still opens where it was.
  events_->onFullScreen.addListener([this] {
    display_->setFullScreen(!display_->fullScreen());
    RememberWindow(*display_);
  });
  pauseListener_ = eng::application().onPause.addListener([this](bool paused) {
    if (!paused) return;
    RememberWindow(*display_);
    FlushSaves(true);  // a game killed in the background keeps what it had
  });
  return true;
}

eng::Object* GameApp::SceneRoot() const { return eng::Object::findRoot("MainScene"); }

// Failure is tested twice because start-up runs inside the step: a failed first frame is counted
// but not drawn. A Quit() made during the step still lets that frame be drawn before false is
// returned.
bool GameApp::Frame() {
  if (quit_ || Failed()) return false;
  if (!display_->pollEvents(input_)) return false;
  eng::scene().step(eng::Clock::kFixedStep);
  ++frames_;
  FlushSaves();
  if (Failed()) return false;
  Draw();
  if (!config_.pacedByCaller) Pace();
  return !quit_;
}

void GameApp::Draw() {
  // Cleared before the early return, so a frame that was not drawn never counts as idle and Pace
  // does not sleep long after it.
  idle_ = false;
  // A window that fell behind (or slept through idle time) catches up without drawing.
  if (!config_.render || display_->frameLate(eng::clock().targetFrameRate())) return;
  view_->renderFrame(eng::Color::black());
  drawn_ = true;
  display_->present();
  idle_ = !display_->renderer().frameChanged();
}

void GameApp::Pace() {
  if (config_.headless) return;
  const int fps = eng::clock().targetFrameRate();
  const float sleep = idle_ ? eng::scene().secondsUntilDue(kIdleSeconds) : 0.f;
  // Long sleeps are taken only when the next timer is more than one step away. Due in 0.1 s, the
  // loop waits idle for up to 0.1 s; due in 0.01 s, less than 1/60, it waits for the normal frame.
  if (sleep > eng::Clock::kFixedStep) display_->waitIdle(fps, sleep);
  else display_->waitFrame(fps);
}

int GameApp::Run(int frames) {
  // The limit is compared with the frames run since construction, not in this call: after 100
  // frames, Run(150) runs 50 more and Run(100) none. A negative number means no limit.
  while ((frames < 0 || frames_ < uint64_t(frames)) && Frame()) {
  }
  return Failed() ? 1 : 0;
}

bool GameApp::Screenshot(const std::string& path, std::string* error) {
  // OpenDisplay creates the object before opening it, so a non-null display_ may still be closed.
  if (!display_ || !display_->isOpen()) {
    if (error) *error = "no display is open";
    return false;
  }
  // With rendering off nothing has been drawn, so the scene is drawn here without being presented.
  // drawn_ stays false, and the next screenshot draws afresh.
  if (!drawn_) view_->renderFrame(eng::Color::black());
  return display_->renderer().savePNG(path, error);
}
