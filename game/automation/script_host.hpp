// ScriptHost: what the script runner needs of a running game, and nothing more: frames,
// the raw input queue, screenshots and a stop. Two implementations:
//
//   GameAppHost host(app);   // the real game (GameApp): input goes through its queue,
//                            // which its EventSystem drains at the start of each frame
//   SceneHost host;          // a bare scene (tests, tools): its own queue and EventSystem,
//                            // frames are eng::scene().step(1/60 s)
//
// Frames are always the fixed 1/60 s step: the runner is for headless runs only.
// Not supported: window-mode hosts (measured frame times would make scripts
// non-deterministic), several pointers at once.
#pragma once
#include <memory>
#include <string>

#include "eng/platform/input.hpp"

class GameApp;
namespace eng {
class CanvasMapping;
class EventSystem;
}

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual bool Frame() = 0;                    // one 1/60 s frame; false once the game stopped
  virtual eng::InputQueue& Input() = 0;        // events pushed here are dispatched next frame
  virtual eng::EventSystem& Events() = 0;      // for ray-casts before a tap
  // PNG of the last frame; false with `error` set when it cannot be written.
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
  virtual std::string StopReason() const = 0;  // why Frame() returned false, "" while running
  virtual uint64_t FramesRun() const = 0;
  // How the design canvas lands on the output pixels; null where nothing is drawn.
  virtual const eng::CanvasMapping* Canvas() const { return nullptr; }
};

class GameAppHost : public ScriptHost {
 public:
  explicit GameAppHost(GameApp& app) : app_(app) {}
  bool Frame() override;
  eng::InputQueue& Input() override;
  eng::EventSystem& Events() override;
  bool Screenshot(const std::string& path, std::string& error) override;
  std::string StopReason() const override;
  uint64_t FramesRun() const override;
  const eng::CanvasMapping* Canvas() const override;

 private:
  GameApp& app_;
  bool stopped_ = false;
};

class SceneHost : public ScriptHost {
 public:
  SceneHost();
  ~SceneHost() override;
  bool Frame() override;
  eng::InputQueue& Input() override { return queue_; }
  eng::EventSystem& Events() override { return *events_; }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "nothing draws in a bare scene";
    return false;
  }
  std::string StopReason() const override { return {}; }
  uint64_t FramesRun() const override { return frames_; }

 private:
  eng::InputQueue queue_;
  std::unique_ptr<eng::EventSystem> events_;
  uint64_t frames_ = 0;
};
