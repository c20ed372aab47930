// The game clock: the only source of time for game logic. Scene::step(dt) advances it
// once per frame; headless runs pass a fixed 1/60 s, the window loop passes the measured
// frame time. Scaled time follows timeScale (0 pauses it); unscaled time does not.
// Not supported: per-object time scales, fixed-update sub-steps.
#pragma once
#include <cstdint>

namespace eng {

// Which clock a timer, tween or wait counts on.
enum class TimeMode { Scaled, Unscaled };

class Clock {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;  // the headless frame, seconds

  float deltaTime() const { return delta_; }                  // scaled seconds this frame, usually 1/60
  float unscaledDeltaTime() const { return unscaledDelta_; }  // real seconds this frame
  float delta(TimeMode mode) const { return mode == TimeMode::Scaled ? delta_ : unscaledDelta_; }
  double time() const { return time_; }                       // scaled seconds since the first frame
  double unscaledTime() const { return unscaledTime_; }       // real seconds since the first frame
  float timeScale() const { return timeScale_; }              // 1 normal, 0 paused, 2 double speed
  void setTimeScale(float scale);                             // negative values are taken as 0
  uint64_t frameCount() const { return frames_; }             // frames begun; 1 during the first step
  int targetFrameRate() const { return targetFps_; }          // stored for the app loop; usually 60
  void setTargetFrameRate(int fps);                           // <= 0 means "as fast as vsync allows"

  void advance(float unscaledDt);  // starts a frame; called by Scene::step only
  void reset();                    // back to frame 0, time 0, scale 1 (tests)

 private:
  float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0;
  uint64_t frames_ = 0;
  int targetFps_ = 60;
};

Clock& clock();

}  // namespace eng
