/*
 * Keeps scaled and unscaled time for one shared clock; a frame's delta uses the scale in force
 * when advance() runs, so later changes wait a frame.
 */
#include "eng/core/clock.hpp"

namespace eng {

void Clock::setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

void Clock::setTargetFrameRate(int fps) { targetFps_ = fps; }

void Clock::advance(float unscaledDt) {
  if (unscaledDt < 0) unscaledDt = 0;
  ++frames_;
  unscaledDelta_ = unscaledDt;
  delta_ = unscaledDt * timeScale_;
  unscaledTime_ += unscaledDt;
  time_ += delta_;
}

void Clock::reset() { *this = Clock(); }

Clock& clock() {
  static Clock instance;
  return instance;
}

}  // namespace eng
