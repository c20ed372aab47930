// The window's half of presenting: the frame the rasteriser drew in memory (RGBA8, rows
// packed) is put on the screen one of two ways, and both show exactly its colour bytes.
//
//   Surface  copied into the window's own framebuffer (SDL_GetWindowSurface: shared
//            memory with the X server, a bitmap on other systems) and pushed with
//            SDL_UpdateWindowSurface. No GPU, no GL library, no second copy of the frame;
//            the cheapest path wherever the "accelerated" renderer would be a software
//            one (llvmpipe and friends spend most of a frame in their own threads).
//   Texture  uploaded to one streaming texture of an SDL renderer, copied over the whole
//            target without blending, presented. Worth it on a real GPU only.
//
// choosePresentPath() makes the start-up choice without loading any GL library where it
// can (no GPU device, a software GL forced, a driver without GPU); renderedInSoftware()
// checks a renderer that was made anyway.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::detail {

enum class PresentPath { Surface, Texture };

struct PresentChoice {
  PresentPath path = PresentPath::Surface;
  std::string reason;  // for the log
};

// Auto choice for the current video driver and machine.
PresentChoice choosePresentPath();
// True when `sdl` draws on the CPU: SDL's software renderer or a software GL
// (llvmpipe, softpipe, swrast, SwiftShader...). `what` names the renderer for the log.
bool renderedInSoftware(SDL_Renderer* sdl, std::string& what);

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;
  virtual const char* name() const = 0;
  // Drawable size in pixels (the frame the renderer should draw).
  virtual void outputSize(int& w, int& h) const = 0;
  // Shows w x h RGBA pixels; false (logged once) when SDL fails.
  virtual bool show(const uint32_t* pixels, int w, int h) = 0;
  // What show() puts on the screen, as RGBA pixels with the alpha byte 255 (tests):
  // false when the path cannot read it back.
  virtual bool readShown(const uint32_t* pixels, int w, int h, std::vector<uint32_t>& out) = 0;
};

std::unique_ptr<FramePresenter> makeSurfacePresenter(SDL_Window* window);
// `sdl` stays the caller's and must outlive the presenter.
std::unique_ptr<FramePresenter> makeTexturePresenter(SDL_Renderer* sdl);

}  // namespace eng::detail
