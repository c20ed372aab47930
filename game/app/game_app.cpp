#include "game/app/game_app.hpp"

#include <algorithm>
#include <chrono>

#include "eng/core/clock.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/core/template.hpp"
#include "eng/platform/audio.hpp"
#include "eng/platform/files.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/prefs.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/event_system.hpp"
#include "eng/ui/scene_renderer.hpp"
#include "game/app/game_components.hpp"
#include "game/config/constant.hpp"
#include "game/core/developer_mode.hpp"
#include "game/app/start_game.hpp"
#include "game/data/http_manager.hpp"
#include "game/data/http_settings.hpp"
#include "game/presentation/audio_control.hpp"
#include "game/services/ad_network_manager.hpp"
#include "game/services/ta_api_utility.hpp"
#include "game/ui/wnd_layer.hpp"

namespace {
GameApp* g_current = nullptr;
constexpr const char* kPrefsFile = "prefs.json";
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() {
  if (g_current == this) g_current = nullptr;
  SetAudioDevice(nullptr);
  // The server worker must not outlive the objects it logs through.
  if (HttpManager::HasInstance()) HttpManager::instance().Client().Clear();
  TAApiUtility::Instance().Close();  // the report writers stop with the game
}

GameApp* GameApp::Current() { return g_current; }

void GameApp::Fail(const std::string& message) {
  if (error_.empty()) error_ = message;
  eng::log::error(message);
}

bool GameApp::Boot(const GameAppConfig& config) {
  config_ = config;
  g_current = this;
  eng::log::setVerbose(config.verbose);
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
  eng::prefs().open(eng::files::dataDir() + "/" + kPrefsFile);
  if (!config.packDir.empty()) eng::packs().setRoot(config.packDir);

  if (!eng::platform::init(config.headless)) {
    Fail("cannot start SDL");
    return false;
  }
  display_ = std::make_unique<eng::Display>();
  bool open = config.headless ? display_->openHeadless(config.width, config.height)
                              : display_->openWindow(config.width, config.height, "Linkfall", true);
  if (!open) {
    Fail("cannot open the display");
    return false;
  }
  audio_ = eng::openAudio(config.headless, eng::packs());
  SetAudioDevice(audio_.get());

  events_ = std::make_unique<eng::EventSystem>();
  events_->attach(input_);
  events_->setDragThresholdPixels(10, display_->renderer().pixelsPerUnit());
  view_ = std::make_unique<eng::SceneRenderer>(display_->renderer());

  registerGameComponents();
  StartGame::SetSeedOverride(config.seed);
  HttpSettings::SetUrlOverride(config.serverUrl);
  AdNetworkManager::SetAvailabilityOverride(config.ads);
  StartGame::SetFatalHandler([this](const std::string& message) { Fail(message); });
  return BuildFirstScene();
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
  // Back (Escape, the phone's back key) does what a tap on the window mask does: it closes
  // the top window where that window allows it, and nothing otherwise.
  events_->onBack.addListener([] {
    if (eng::Object* r = eng::Object::findRoot("MainScene"))
      if (eng::Object* layer = r->find("WndLayer"))
        if (auto* wnd = layer->getComponent<WndLayer>(); wnd && wnd->MaskShown() && wnd->MaskClickable())
          wnd->RemoveCurUI();
  });
  display_->setFocusHandler([](bool focused) {
    if (eng::Object* r = eng::Object::findRoot("MainScene"))
      if (auto* start = r->getComponent<StartGame>()) start->OnApplicationFocus(focused);
  });
  return true;
}

eng::Object* GameApp::SceneRoot() const { return eng::Object::findRoot("MainScene"); }

bool GameApp::Frame() {
  if (quit_ || Failed()) return false;
  if (!display_->pollEvents(input_)) return false;
  const bool fixed = config_.headless || config_.pacedByCaller;
  const float dt = fixed ? eng::Clock::kFixedStep : MeasureFrame();
  eng::scene().step(dt);
  ++frames_;
  if (Failed()) return false;
  if (config_.render) {
    view_->renderFrame(eng::Color::black());
    drawn_ = true;
    display_->present();
  }
  if (!fixed) display_->waitFrame(eng::clock().targetFrameRate());
  return !quit_;
}

// Window mode runs on measured time; a stall (a dragged window, a debugger) counts as at
// most 0.1 s so that timers and tweens do not jump.
float GameApp::MeasureFrame() {
  using clock = std::chrono::steady_clock;
  const auto now = clock::now();
  float dt = eng::Clock::kFixedStep;
  if (lastFrame_.time_since_epoch().count() != 0)
    dt = std::clamp(std::chrono::duration<float>(now - lastFrame_).count(), 0.f, 0.1f);
  lastFrame_ = now;
  return dt;
}

int GameApp::Run(int frames) {
  while ((frames < 0 || frames_ < uint64_t(frames)) && Frame()) {
  }
  return Failed() ? 1 : 0;
}

bool GameApp::Screenshot(const std::string& path, std::string* error) {
  if (!display_ || !display_->isOpen()) {
    if (error) *error = "no display is open";
    return false;
  }
  if (!drawn_) view_->renderFrame(eng::Color::black());
  return display_->renderer().savePNG(path, error);
}
