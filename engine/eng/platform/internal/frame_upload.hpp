// The window's half of presenting: the frame the rasteriser drew in memory is copied to
// one streaming SDL texture the size of the output, which is drawn over the whole window.
// The window and the headless backend therefore show the same pixels.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace eng::detail {

class FrameUpload {
 public:
  explicit FrameUpload(SDL_Renderer* sdl) : sdl_(sdl) {}
  ~FrameUpload();
  FrameUpload(const FrameUpload&) = delete;
  FrameUpload& operator=(const FrameUpload&) = delete;

  // Uploads w x h RGBA pixels (rows packed) and copies them to the renderer's target;
  // remakes the texture when the size changed. False (logged once) when SDL fails.
  bool show(const uint32_t* pixels, int w, int h);

 private:
  SDL_Renderer* sdl_;
  SDL_Texture* tex_ = nullptr;
  int w_ = 0, h_ = 0;
  bool warned_ = false;
};

}  // namespace eng::detail
