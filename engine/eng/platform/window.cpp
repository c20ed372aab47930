#include "eng/platform/window.hpp"

#include <SDL.h>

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
      if (onFocus_ && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) onFocus_(true);
      if (onFocus_ && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) onFocus_(false);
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

Vec2 Display::outputSize() const { return impl_->renderer ? impl_->renderer->outputSize() : Vec2{}; }

}  // namespace eng
