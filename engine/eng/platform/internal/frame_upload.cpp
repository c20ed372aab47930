/*
 * Keeps one streaming texture at the frame's size and draws it over the render target on each
 * show(). It does not present, so the caller must do that afterwards.
 */
#include "eng/platform/internal/frame_upload.hpp"

#include <string>

#include "eng/core/log.hpp"

namespace eng::detail {

FrameUpload::~FrameUpload() {
  if (tex_) SDL_DestroyTexture(tex_);
}

bool FrameUpload::show(const uint32_t* pixels, int w, int h) {
  if (!tex_ || w != w_ || h != h_) {
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    w_ = w;
    h_ = h;
    // The frame is opaque where it matters and already composited: copy, never blend.
    if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);
  }
  // The chain stops at the first failure, so a null texture never reaches the upload.
  const bool ok = tex_ && SDL_UpdateTexture(tex_, nullptr, pixels, w * 4) == 0 &&
                  SDL_RenderCopy(sdl_, tex_, nullptr, nullptr) == 0;
  if (!ok && !warned_) {
    log::error(std::string("cannot show the frame: ") + SDL_GetError());
    warned_ = true;
  }
  return ok;
}

}  // namespace eng::detail
