#include "eng/platform/window.hpp"

#include <SDL.h>

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/platform/input.hpp"
#include "eng/platform/internal/event_pump.hpp"
#include "eng/platform/internal/frame_presenter.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/web.hpp"

namespace eng {

std::optional<PresentMode> parsePresentMode(std::string_view text) {
  if (text == "auto") return PresentMode::Auto;
  if (text == "surface") return PresentMode::Surface;
  if (text == "texture") return PresentMode::Texture;
  return std::nullopt;
}

struct Display::Impl {
  PackStore& packs;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;  // texture path only
  std::unique_ptr<detail::FramePresenter> presenter;
  std::unique_ptr<Renderer> renderer;
  PresentMode mode = PresentMode::Auto;
  bool headless = false;
  bool reshow = false;  // the window lost its picture (exposed, resized)
  uint64_t shown = 0;
  detail::EventPump pump;
  uint64_t nextFrame = 0;
  WindowPlacement windowed;  // the windowed place and size while full screen

  bool switchFullScreen(bool on);

  explicit Impl(PackStore& p) : packs(p) { pump.setHidingIsFocus(web::inBrowser()); }
  ~Impl() { close(); }

  // Runs from the destructor, before each opening and after a failed one, so members may still be
  // null. The presenter and the SDL renderer must go before the window they draw to.
  void close() {
    renderer.reset();
    presenter.reset();  // its texture belongs to `sdl`
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    sdl = nullptr;
    window = nullptr;
    headless = false;
    mode = PresentMode::Auto;
    shown = 0;
  }

  // Output size and the window-point to pixel ratio, after opening or a resize.
  void updateGeometry() {
    if (!presenter) return;  // a headless output keeps its size
    int pw = 0, ph = 0;
    presenter->outputSize(pw, ph);
    renderer->setOutputSize(std::max(pw, 1), std::max(ph, 1));
    Vec2 scale{1, 1};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // A 540 x 960 point window with 1080 x 1920 output pixels gives a scale of 2, 2; a window
    // reporting no size keeps 1, 1 and avoids a division by zero.
    if (ww > 0 && wh > 0) scale = {float(pw) / ww, float(ph) / wh};
    pump.setGeometry(renderer->canvas(), scale);
    reshow = true;
  }

  // A renderer for the texture path: on a GPU, or any renderer when the path is forced;
  // null (the reason logged) otherwise. `what` names it.
  SDL_Renderer* textureRenderer(bool forced, std::string& what) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r && forced) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
      log::info(std::string("display: no accelerated renderer (") + SDL_GetError() + ")");
      return nullptr;
    }
    // The call stands before !forced because it also fills `what`, which open() logs; the other
    // way round a forced renderer would go unnamed.
    if (detail::renderedInSoftware(r, what) && !forced) {
      log::info("display: the renderer " + what + " draws in software; not using it");
      // SDL does not allow a renderer and a window surface on the same window, so this one must go
      // before open() falls back to the surface.
      SDL_DestroyRenderer(r);
      return nullptr;
    }
    return r;
  }

  // Needs `window` to exist. Auto may fall back to the surface, while a forced Texture fails
  // instead. On false, openWindow() clears the half-built parts with close().
  bool open(PresentMode wanted) {
    std::string reason = "forced by the setting";
    PresentMode path = wanted;
    if (wanted == PresentMode::Auto) {
      const detail::PresentChoice c = detail::choosePresentPath();
      path = c.path == detail::PresentPath::Surface ? PresentMode::Surface : PresentMode::Texture;
      reason = c.reason;
    }
    if (path == PresentMode::Texture) {
      std::string what;
      sdl = textureRenderer(wanted == PresentMode::Texture, what);
      if (sdl) {
        presenter = detail::makeTexturePresenter(sdl);
        log::info("display: showing frames through a streaming texture of the " + what + " renderer (" + reason + ")");
      } else if (wanted == PresentMode::Texture) {
        log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
      } else {
        path = PresentMode::Surface;
        reason = "no GPU renderer";
      }
    }
    if (path == PresentMode::Surface) {
      presenter = detail::makeSurfacePresenter(window);
      if (!SDL_GetWindowSurface(window)) {
        log::error(std::string("cannot get the window surface: ") + SDL_GetError());
        return false;
      }
      log::info("display: showing frames through the window surface (" + reason + ")");
    }
    // Stores the path really taken, after a fallback too, so presentMode() does not answer Auto
    // for an open window.
    mode = path;
    renderer = std::make_unique<Renderer>(packs);
    updateGeometry();
    return true;
  }

  // No presenter is made, which is what turns present(), readShown() and updateGeometry() into
  // no-ops here. Sizes below 1 become 1.
  bool openHeadless(int width, int height) {
    headless = true;
    renderer = std::make_unique<Renderer>(packs);
    renderer->setOutputSize(std::max(width, 1), std::max(height, 1));
    pump.setGeometry(renderer->canvas(), {1, 1});
    return true;
  }
};

// Impl keeps a reference to the store, so a store passed in must outlive the display.
Display::Display(PackStore* packs) : impl_(std::make_unique<Impl>(packs ? *packs : eng::packs())) {}
Display::~Display() = default;

bool Display::openWindow(int width, int height, const std::string& title, bool resizable, PresentMode mode) {
  close();
  // The window surface must be the window system's own framebuffer, never SDL's stand-in
  // built on a (possibly software) GL renderer; set before the first surface is asked.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  if (!m.open(mode)) {
    m.close();
    return false;
  }
  quit_ = false;
  return true;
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
PresentMode Display::presentMode() const { return impl_->mode; }
uint64_t Display::framesShown() const { return impl_->shown; }

void Display::present() {
  Impl& m = *impl_;
  if (!m.presenter || !m.renderer) return;
  if (!m.renderer->frameChanged() && !m.reshow) return;
  const Vec2 size = m.renderer->outputSize();
  if (m.presenter->show(m.renderer->pixels(), int(size.x), int(size.y))) ++m.shown;
  m.reshow = false;
}

bool Display::readShown(std::vector<uint32_t>& out) {
  Impl& m = *impl_;
  if (!m.presenter || !m.renderer) return false;
  const Vec2 size = m.renderer->outputSize();
  return m.presenter->readShown(m.renderer->pixels(), int(size.x), int(size.y), out);
}

bool Display::pollEvents(InputQueue& input) {
  Impl& m = *impl_;
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return !quit_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT && m.window && e.window.windowID == SDL_GetWindowID(m.window)) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      // Done before the pump handles this event and the ones behind it, so pointers after a resize
      // are mapped with the new scale.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.updateGeometry();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) m.reshow = true;
    }
    if (m.window) m.pump.handle(e, input);
  }
  return !quit_;
}

// Example at 60 fps with the next frame due at 100 ms: a call at 90 sleeps 10 ms, one at 110 does
// not sleep, and both move the due time to 116.7. A rate of 0 or less means no pacing.
void Display::waitFrame(int targetFps) {
  Impl& m = *impl_;
  if (!m.window || targetFps <= 0) return;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / uint64_t(targetFps);
  const uint64_t maxLag = uint64_t(double(freq) * kMaxLagSeconds);
  uint64_t now = SDL_GetPerformanceCounter();
  if (m.nextFrame == 0 || now > m.nextFrame + maxLag) m.nextFrame = now;  // first frame, or a stall
  if (now < m.nextFrame) {
    // Whole milliseconds only: a frame up to 1 ms late is cheaper than spinning.
    const uint64_t ms = (m.nextFrame - now) * 1000 / freq;
    if (ms > 0) SDL_Delay(Uint32(ms));
  }
  // Counts from the due time and not from now, so small oversleeps do not add up and a late loop
  // catches up.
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
  // With a 1920 x 1080 display at 0, 0, a window at x 1856 still overlaps by 64 and passes; at x
  // 1900 it overlaps by 20 and fails.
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

// The largest width and height among the displays (each at most kMaxWindowSide), or
// kMaxWindowSide when no display says.
SDL_Rect LargestDisplay() {
  SDL_Rect most{0, 0, 0, 0};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d{};
    if (SDL_GetDisplayBounds(i, &d) != 0) continue;
    most.w = std::max(most.w, d.w);
    most.h = std::max(most.h, d.h);
  }
  most.w = most.w > 0 ? std::min(most.w, kMaxWindowSide) : kMaxWindowSide;
  most.h = most.h > 0 ? std::min(most.h, kMaxWindowSide) : kMaxWindowSide;
  return most;
}

}  // namespace

// A stored size beyond every display (edited, or from another machine) would ask for a
// frame buffer of gigabytes: the size is held to the largest display.
void Display::setPlacement(const WindowPlacement& placement) {
  Impl& m = *impl_;
  if (!m.window) return;
  setFullScreen(false);
  WindowPlacement p = placement;
  const SDL_Rect most = LargestDisplay();
  p.width = std::clamp(p.width, 64, std::max(64, most.w));
  p.height = std::clamp(p.height, 64, std::max(64, most.h));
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
  // Must come before the switch: once full screen, placement() returns `windowed` itself.
  if (on) m.windowed = placement();  // the way back
  m.switchFullScreen(on);
}

// Leaving full screen restores the saved rectangle, so `windowed` must have been filled by
// setFullScreen() or setPlacement(). A refused switch returns before the size, place or geometry
// is touched.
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

// With the next frame due at 100 ms and 60 fps, this holds from 116.7 to 600 ms; past that
// waitFrame() restarts the schedule, so nothing is owed.
bool Display::frameLate(int targetFps) const {
  const Impl& m = *impl_;
  if (!m.window || targetFps <= 0 || m.nextFrame == 0) return false;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t now = SDL_GetPerformanceCounter();
  // nextFrame is when the coming frame is due; the one after it is one period later.
  return now >= m.nextFrame + freq / uint64_t(targetFps) && now <= m.nextFrame + uint64_t(double(freq) * kMaxLagSeconds);
}

void Display::waitIdle(int targetFps, float seconds) {
  Impl& m = *impl_;
  if (!m.window) return;
  const int ms = int(seconds * 1000.f);
  // The null event leaves what arrived in the queue for pollEvents(). Waits under 1 ms round down
  // to 0 and are skipped.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
  waitFrame(targetFps);
}

Vec2 Display::outputSize() const { return impl_->renderer ? impl_->renderer->outputSize() : Vec2{}; }

}  // namespace eng
