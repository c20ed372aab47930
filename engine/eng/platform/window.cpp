#include "eng/platform/window.hpp"

#include <SDL.h>

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/platform/input.hpp"
#include "eng/platform/internal/event_pump.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/renderer.hpp"

namespace eng {

struct Display::Impl {
  PackStore& packs;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;  // window only: headless frames stay in the Renderer's memory
  std::unique_ptr<Renderer> renderer;
  bool headless = false;
  detail::EventPump pump;
  uint64_t nextFrame = 0;
  WindowPlacement windowed;  // the windowed place and size while full screen

  bool switchFullScreen(bool on);

  explicit Impl(PackStore& p) : packs(p) {}
  ~Impl() { close(); }

  void close() {
    renderer.reset();  // its frame texture belongs to `sdl`
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    sdl = nullptr;
    window = nullptr;
    headless = false;
  }

  // Output size and the window-point to pixel ratio, after opening or a resize.
  void updateGeometry() {
    if (!sdl) return;  // a headless output keeps its size
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    renderer->setOutputSize(pw, ph);
    Vec2 scale{1, 1};
    if (window) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      if (ww > 0 && wh > 0) scale = {float(pw) / ww, float(ph) / wh};
    }
    pump.setGeometry(renderer->canvas(), scale);
  }

  bool finishOpen() {
    renderer = std::make_unique<Renderer>(sdl, packs);
    updateGeometry();
    return true;
  }

  bool openHeadless(int width, int height) {
    headless = true;
    renderer = std::make_unique<Renderer>(nullptr, packs);
    renderer->setOutputSize(std::max(width, 1), std::max(height, 1));
    pump.setGeometry(renderer->canvas(), {1, 1});
    return true;
  }
};

Display::Display(PackStore* packs) : impl_(std::make_unique<Impl>(packs ? *packs : eng::packs())) {}
Display::~Display() = default;

bool Display::openWindow(int width, int height, const std::string& title, bool resizable) {
  close();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error(std::string("cannot start video: ") + SDL_GetError());
    return false;
  }
  Impl& m = *impl_;
  const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
  m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!m.window) {
    log::error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  m.sdl = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!m.sdl) {
    log::info(std::string("no accelerated renderer (") + SDL_GetError() + "); using software");
    m.sdl = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m.sdl) {
    log::error(std::string("cannot create a renderer: ") + SDL_GetError());
    m.close();
    return false;
  }
  quit_ = false;
  return m.finishOpen();
}

bool Display::openHeadless(int width, int height) {
  close();
  quit_ = false;
  return impl_->openHeadless(width, height);
}

void Display::close() { impl_->close(); }
bool Display::isOpen() const { return impl_->renderer != nullptr; }
bool Display::headless() const { return impl_->headless; }
Renderer& Display::renderer() { return *impl_->renderer; }

void Display::present() {
  if (impl_->window && impl_->sdl) SDL_RenderPresent(impl_->sdl);
}

bool Display::pollEvents(InputQueue& input) {
  Impl& m = *impl_;
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return !quit_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT && m.window && e.window.windowID == SDL_GetWindowID(m.window)) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.updateGeometry();
    }
    if (m.window) m.pump.handle(e, input);
  }
  return !quit_;
}

void Display::waitFrame(int targetFps) {
  Impl& m = *impl_;
  if (!m.window || targetFps <= 0) return;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / uint64_t(targetFps);
  uint64_t now = SDL_GetPerformanceCounter();
  if (m.nextFrame == 0 || now > m.nextFrame + period) m.nextFrame = now;  // first frame, or fell behind
  if (now < m.nextFrame) {
    // Whole milliseconds only: a frame up to 1 ms late is cheaper than spinning.
    const uint64_t ms = (m.nextFrame - now) * 1000 / freq;
    if (ms > 0) SDL_Delay(Uint32(ms));
  }
  m.nextFrame += period;
}

WindowPlacement Display::placement() const {
  const Impl& m = *impl_;
  if (!m.window) return {};
  WindowPlacement p = m.windowed;
  p.fullScreen = fullScreen();
  if (!p.fullScreen) {
    SDL_GetWindowPosition(m.window, &p.x, &p.y);
    SDL_GetWindowSize(m.window, &p.width, &p.height);
  }
  return p;
}

namespace {

// Whether a window at `p` would show at least a corner of itself on some display.
bool OnSomeDisplay(const WindowPlacement& p) {
  constexpr int kVisible = 64;  // enough of the title bar to grab it
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d{};
    if (SDL_GetDisplayBounds(i, &d) != 0) continue;
    const SDL_Rect w{p.x, p.y, p.width, p.height};
    SDL_Rect overlap{};
    if (SDL_IntersectRect(&d, &w, &overlap) && overlap.w >= kVisible && overlap.h >= kVisible) return true;
  }
  return false;
}

}  // namespace

void Display::setPlacement(const WindowPlacement& placement) {
  Impl& m = *impl_;
  if (!m.window) return;
  setFullScreen(false);
  WindowPlacement p = placement;
  p.width = std::max(p.width, 64);
  p.height = std::max(p.height, 64);
  SDL_SetWindowSize(m.window, p.width, p.height);
  if (OnSomeDisplay(p)) {
    SDL_SetWindowPosition(m.window, p.x, p.y);
  } else {
    SDL_SetWindowPosition(m.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_GetWindowPosition(m.window, &p.x, &p.y);
  }
  m.updateGeometry();
  // A window manager may confirm the new place only later: the way back is the place asked for.
  m.windowed = p;
  if (p.fullScreen) m.switchFullScreen(true);
}

void Display::setFullScreen(bool on) {
  Impl& m = *impl_;
  if (!m.window || on == fullScreen()) return;
  if (on) m.windowed = placement();  // the way back
  m.switchFullScreen(on);
}

bool Display::Impl::switchFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
    return false;
  }
  if (!on) {
    SDL_SetWindowSize(window, windowed.width, windowed.height);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
  }
  updateGeometry();
  return true;
}

bool Display::fullScreen() const {
  const Impl& m = *impl_;
  return m.window && (SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

Vec2 Display::outputSize() const { return impl_->renderer ? impl_->renderer->outputSize() : Vec2{}; }

}  // namespace eng
