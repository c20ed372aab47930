#include "eng/platform/web.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr double kStepMs = 1000.0 / 60.0;
constexpr int kMaxStepsPerAnimationFrame = 4;

std::function<bool(bool)> g_frame;
std::function<std::string(const std::string&)> g_command;
std::string g_answer;

// Page time not yet turned into frames, and what the frames cost (for the page's stats).
double g_lastTick = -1, g_owed = 0;
struct FrameCost {
  std::array<double, 600> recent{};  // milliseconds of the latest animation frames, a ring
  unsigned long long frames = 0;     // animation frames that ran at least one step
  unsigned long long steps = 0;      // 1/60 s game steps
  double totalMs = 0, maxMs = 0;
  double firstTick = -1, lastTick = -1;  // page time of the first and latest animation frame
} g_cost;
bool g_firstFrameTold = false;

// One game step; false when the game has stopped.
bool RunOneStep(bool draw) {
  const bool more = g_frame(draw);
  ++g_cost.steps;
  if (!g_firstFrameTold) {
    g_firstFrameTold = true;
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
  }
  if (!more) {
    emscripten_cancel_main_loop();
    eng::web::stop("");
  }
  return more;
}

void CountFrame(double now) {
  const double ms = emscripten_get_now() - now;
  g_cost.recent[g_cost.frames % g_cost.recent.size()] = ms;
  ++g_cost.frames;
  g_cost.totalMs += ms;
  g_cost.maxMs = std::max(g_cost.maxMs, ms);
  if (g_cost.firstTick < 0) g_cost.firstTick = now;
  g_cost.lastTick = now;
}

void Tick() {
  const double now = emscripten_get_now();
  // A step counts when it is nearly due: animation frames arrive a little early or late,
  // and waiting for the exact 16.67 ms would drop one frame in a few.
  g_owed += g_lastTick < 0 ? kStepMs : std::min(now - g_lastTick, kStepMs * kMaxStepsPerAnimationFrame);
  g_lastTick = now;
  int steps = 0;
  while (g_owed - kStepMs * steps >= kStepMs * 0.9 && steps < kMaxStepsPerAnimationFrame) ++steps;
  g_owed = steps == kMaxStepsPerAnimationFrame ? 0 : g_owed - kStepMs * steps;
  for (int i = 0; i < steps && g_frame; ++i) {
    if (!RunOneStep(i == steps - 1)) break;
  }
  if (steps > 0) CountFrame(now);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* linkfall_command(const char* text) {
  g_answer = g_command ? g_command(text ? text : "") : R"({"ok":false,"error":"the game is not running"})";
  return g_answer.c_str();
}

// The page went to the background. A hidden page gets no animation frames (and a phone may
// end it there), so the frame that hears of it (the window hidden: the game pauses and
// writes its records) runs now, and the data folder is stored after it, report lines too.
EMSCRIPTEN_KEEPALIVE void linkfall_page_hidden() {
  if (g_frame) RunOneStep(true);
  eng::web::persistStorage();
}

// {"frames","steps","seconds","meanMs","maxMs","p95Ms"} of the animation frames run so far:
// frames that ran a step, game steps, page seconds between the first and the latest of them,
// and what one animation frame's steps cost (p95 over the latest 600); reset = 1 starts again.
EMSCRIPTEN_KEEPALIVE const char* linkfall_frame_stats(int reset) {
  std::array<double, 600> sorted = g_cost.recent;
  const std::size_t n = std::min<std::size_t>(g_cost.frames, sorted.size());
  std::sort(sorted.begin(), sorted.begin() + long(n));
  const double p95 = n ? sorted[std::min(n - 1, n * 95 / 100)] : 0;
  char text[300];
  const double seconds = g_cost.frames > 1 ? (g_cost.lastTick - g_cost.firstTick) / 1000.0 : 0.0;
  std::snprintf(text, sizeof text,
                R"({"frames":%llu,"steps":%llu,"seconds":%.3f,"meanMs":%.3f,"maxMs":%.3f,"p95Ms":%.3f})",
                g_cost.frames, g_cost.steps, seconds, g_cost.frames ? g_cost.totalMs / double(g_cost.frames) : 0.0,
                g_cost.maxMs, p95);
  g_answer = text;
  if (reset) g_cost = FrameCost{};
  return g_answer.c_str();
}

}  // extern "C"

namespace eng::web {

bool inBrowser() { return true; }

std::string pageParameter(const std::string& name) {
  char* value = reinterpret_cast<char*>(EM_ASM_INT(
      {
        var v = new URLSearchParams(window.location.search).get(UTF8ToString($0));
        if (v === null) return 0;
        var size = lengthBytesUTF8(v) + 1;
        var p = _malloc(size);
        stringToUTF8(v, p, size);
        return p;
      },
      name.c_str()));
  if (!value) return {};
  std::string text(value);
  std::free(value);
  return text;
}

void runFrames(std::function<bool(bool)> frame) {
  g_frame = std::move(frame);
  // After the window's own listener (made with the window), so its hidden event is queued.
  EM_ASM({
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') Module['_linkfall_page_hidden']();
    });
  });
  emscripten_set_main_loop(Tick, 0, 0);  // 0: on requestAnimationFrame
}

void setCommandHandler(std::function<std::string(const std::string&)> handler) { g_command = std::move(handler); }

void stop(const std::string& why) {
  EM_ASM({ if (Module.onGameStopped) Module.onGameStopped(UTF8ToString($0)); }, why.c_str());
}

void persistStorage() {
  EM_ASM({ if (Module.persistStorage) Module.persistStorage(); });
}

}  // namespace eng::web

#else

namespace eng::web {

bool inBrowser() { return false; }
std::string pageParameter(const std::string&) { return {}; }
void runFrames(std::function<bool(bool)>) {}
void setCommandHandler(std::function<std::string(const std::string&)>) {}
void stop(const std::string&) {}
void persistStorage() {}

}  // namespace eng::web

#endif
