// GameApp: one running game — platform, display (window or headless), input, the first
// scene and the frame loop. The linkfall executable, the automation runner, the playtest
// bot and the scenario tests all drive the game through this one class.
//
//   GameApp app;
//   if (!app.Boot(config)) return 1;
//   while (app.Frame()) {}            // or app.Run(frames)
//
// A frame: pump window events into the input queue, step the scene by the fixed 1/60 s
// (input dispatch, updates, timers, routines, tweens), write the saved records the frame
// changed (save_flush.hpp), draw the canvases, present, and in window mode wait for the
// next 1/60 s. Headless frames, and window frames paced by the caller (the browser's
// animation frames), return at once.
//
// Only what changed costs: a frame whose drawing equals the last one's is neither
// rasterised nor presented (Renderer "Recorded frames"), headless or not, so the frame
// in memory and a screenshot are always those of a full redraw. In a window, once a frame
// changed nothing and nothing animates, the loop sleeps until an input event arrives or
// the next timer is due (at most kIdleSeconds), then runs the 1/60 s frames it slept
// through back to back without drawing them: game time and every frame's logic are
// those of a loop that never slept.
// The window opens where the last run left it (window_memory.hpp); F11 toggles full screen.
// The first scene is the template "MainScene" of pack "common": GameRoot with the three
// layer canvases and StartGame, whose first frame runs the start-up sequence.
// One game per data folder: Boot fails (BootExitCode 2) while another process holds it
// (eng::FolderLock).
// Not supported: more than one GameApp per process, re-booting after Shutdown.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "eng/platform/input.hpp"

namespace eng {
class Audio;
class Display;
class EventSystem;
class FolderLock;
class Object;
class SceneRenderer;
}  // namespace eng

struct GameAppConfig {
  bool headless = false;
  int width = 540, height = 960;          // window or headless output, pixels
  bool windowSizeGiven = false;           // the size was asked for: the window's stored size does not apply
  std::optional<uint32_t> seed;           // start-up seed override
  std::string dataDir;                    // empty: the per-user data directory
  std::string packDir;                    // empty: LINKFALL_PACKS or "packs" beside the executable
  std::map<int, std::string> levelFiles;  // map number -> level file path (overrides the pack)
  bool verbose = false;
  bool developer = false;                 // developer controls (game/core/developer_mode.hpp)
  bool render = true;                     // false: step without drawing (bots at full speed)
  std::optional<std::string> present;     // "auto", "surface", "texture" (overrides the stored setting)
  // Window frames of the fixed 1/60 s whatever the clock says, with no wait between them:
  // the caller paces them (the browser's animation frames).
  bool pacedByCaller = false;
  std::optional<std::string> serverUrl;   // game server endpoint (overrides the stored setting)
  std::optional<std::string> ads;         // advert fill (overrides the stored setting)
};

class GameApp {
 public:
  static constexpr float kIdleSeconds = 0.25f;  // longest sleep of an idle window loop

  GameApp();
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Everything up to the first frame. False (with Error() set and logged) when the platform,
  // the display or the first scene cannot be made.
  bool Boot(const GameAppConfig& config);
  // One frame. False once the game should stop: the window was closed, start-up failed,
  // or Quit() was asked.
  bool Frame();
  // Frames until Frame() returns false or `frames` (>= 0) have run. Returns the exit code:
  // 0, or 1 when start-up failed.
  int Run(int frames);
  void Quit() { quit_ = true; }

  // PNG of the last drawn frame; false with `error` set (when given) if it cannot be written.
  bool Screenshot(const std::string& path, std::string* error = nullptr);
  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }
  // The exit code of a Boot that failed: 2 when another game holds the data folder, else 1.
  int BootExitCode() const { return folderInUse_ ? 2 : 1; }
  uint64_t FramesRun() const { return frames_; }

  eng::InputQueue& Input() { return input_; }
  eng::EventSystem& Events() { return *events_; }
  eng::Display& Display() { return *display_; }
  eng::Object* SceneRoot() const;  // the first scene's root object

  static GameApp* Current();  // the booted app, or null

 private:
  void Fail(const std::string& message);
  bool BuildFirstScene();
  bool OpenDisplay();
  bool LockDataFolder();
  void Draw();
  void Pace();

  // First, so it is let go last: nothing of this game writes to the folder after it.
  std::unique_ptr<eng::FolderLock> folderLock_;
  bool folderInUse_ = false;
  GameAppConfig config_;
  eng::InputQueue input_;
  std::unique_ptr<eng::Display> display_;
  std::unique_ptr<eng::Audio> audio_;
  std::unique_ptr<eng::EventSystem> events_;
  std::unique_ptr<eng::SceneRenderer> view_;
  std::string error_;
  uint64_t frames_ = 0;
  bool quit_ = false;
  bool drawn_ = false;
  int pauseListener_ = 0;
  bool idle_ = false;  // this frame was drawn and changed nothing
};
