/*
 * Lets the script runner advance either a full GameApp or a bare scene one frame at a time. The
 * app host forwards to the app and remembers that it stopped; the scene host steps the global
 * scene with its own queue.
 */
#include "game/automation/script_host.hpp"

#include "eng/core/clock.hpp"
#include "eng/core/scene.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/event_system.hpp"
#include "game/app/game_app.hpp"

bool GameAppHost::Frame() {
  // Once stopped, the app's Frame is not called again, and StopReason keeps its answer.
  if (stopped_) return false;
  stopped_ = !app_.Frame();
  return !stopped_;
}

eng::InputQueue& GameAppHost::Input() { return app_.Input(); }
eng::EventSystem& GameAppHost::Events() { return app_.Events(); }
bool GameAppHost::Screenshot(const std::string& path, std::string& error) { return app_.Screenshot(path, &error); }
uint64_t GameAppHost::FramesRun() const { return app_.FramesRun(); }

const eng::CanvasMapping* GameAppHost::Canvas() const {
  if (!app_.Display().isOpen()) return nullptr;
  return &app_.Display().renderer().canvas();
}

std::string GameAppHost::StopReason() const {
  if (!stopped_) return {};
  return app_.Failed() ? "the game stopped: " + app_.Error() : "the game stopped";
}

// queue_ is declared before events_, so it exists when attached and outlives the EventSystem.
SceneHost::SceneHost() : events_(std::make_unique<eng::EventSystem>()) { events_->attach(queue_); }

SceneHost::~SceneHost() { events_->detach(); }

bool SceneHost::Frame() {
  eng::scene().step(eng::Clock::kFixedStep);
  ++frames_;
  return true;
}
