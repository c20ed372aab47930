/*
 * Puts a finished RGBA frame on the window by one of two presenters, and decides which one suits
 * the machine. choosePresentPath() judges from the video driver, the environment and the device
 * files, before a renderer is needed; renderedInSoftware() inspects a renderer that already
 * exists. SurfacePresenter writes into the window's surface, converting the channel order where it
 * differs, while TexturePresenter uploads to a texture it keeps between frames. Both log only
 * their first failure, since show() is meant to run once per frame.
 */
#include "eng/platform/internal/frame_presenter.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "eng/core/log.hpp"

namespace eng::detail {
namespace {

constexpr uint32_t kGlRenderer = 0x1F01;  // GL_RENDERER, without including GL headers

bool anyGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  // Every GPU driver of the kernel's DRM exposes a render node; without one, GL can only
  // be Mesa's software rasteriser.
  std::error_code ec;
  // With an error code passed in, a missing or unreadable directory yields an empty loop instead
  // of an exception, and so counts as no GPU.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

// Unset, empty, "0" and "false" mean off; other values mean on, including "FALSE", as the
// comparison is case-sensitive.
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
}

// Frame bytes R, G, B, A as one little-endian word are A B G R; the window formats below
// differ only in the order of the three colour channels.
void copyRows(const uint32_t* src, int stride, int w, int h, uint8_t* dst, int pitch, Uint32 format) {
  const bool swap = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  for (int y = 0; y < h; ++y) {
    // The stride counts pixels and the pitch counts bytes, so each is applied before or after the
    // cast accordingly; surface rows may be padded.
    const uint32_t* in = src + size_t(y) * size_t(stride);
    auto* out = reinterpret_cast<uint32_t*>(dst + size_t(y) * size_t(pitch));
    if (!swap) {
      std::memcpy(out, in, size_t(w) * 4);
      continue;
    }
    for (int x = 0; x < w; ++x) {
      const uint32_t p = in[x];
      // Green and alpha stay in place while red and blue trade ends: 0xFF112233 keeps 0xFF002200,
      // gains 0x00330000 and 0x00000011, and becomes 0xFF332211.
      out[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
}

// The formats copyRows() can write; show() hands the others to SDL's slower general conversion.
bool sameOrder(Uint32 format) {
  return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGR888 ||
         format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// Some window formats have no alpha, so what is read back in that byte carries no meaning; forcing
// it to 255 makes results comparable across formats.
void opaque(std::vector<uint32_t>& pixels) {
  for (uint32_t& p : pixels) p |= 0xFF000000u;
}

class SurfacePresenter final : public FramePresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  const char* name() const override { return "window surface"; }

  void outputSize(int& w, int& h) const override { SDL_GetWindowSizeInPixels(window_, &w, &h); }

  bool show(const uint32_t* pixels, int w, int h) override {
    // Asked every frame: SDL hands back the same surface until a resize made it stale.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return fail();
    // A resize can leave frame and surface at different sizes, so only the shared top-left part is
    // written: an 800x600 frame on a 640x700 surface copies 640x600. The source stride stays w,
    // not cw.
    const int cw = std::min(w, s->w), ch = std::min(h, s->h);
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return fail();
    const Uint32 format = s->format->format;
    if (sameOrder(format)) {
      copyRows(pixels, w, cw, ch, static_cast<uint8_t*>(s->pixels), s->pitch, format);
    } else {
      for (int y = 0; y < ch; ++y)
        SDL_ConvertPixels(cw, 1, SDL_PIXELFORMAT_RGBA32, pixels + size_t(y) * size_t(w), w * 4, format,
                          static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), s->pitch);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return SDL_UpdateWindowSurface(window_) == 0 || fail();
  }

  bool readShown(const uint32_t*, int w, int h, std::vector<uint32_t>& out) override {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    // Reading more than the surface holds would run past its pixels, so a smaller surface is
    // refused; a larger one gives its top-left part.
    if (!s || s->w < w || s->h < h) return false;
    out.assign(size_t(w) * size_t(h), 0);
    if (SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0)
      return false;
    opaque(out);
    return true;
  }

 private:
  bool fail() {
    if (!warned_) log::error(std::string("cannot show the frame on the window surface: ") + SDL_GetError());
    warned_ = true;
    return false;
  }
  SDL_Window* window_;
  bool warned_ = false;
};

class TexturePresenter final : public FramePresenter {
 public:
  explicit TexturePresenter(SDL_Renderer* sdl) : sdl_(sdl) {}
  ~TexturePresenter() override {
    if (tex_) SDL_DestroyTexture(tex_);
  }
  const char* name() const override { return "streaming texture"; }

  void outputSize(int& w, int& h) const override { SDL_GetRendererOutputSize(sdl_, &w, &h); }

  bool show(const uint32_t* pixels, int w, int h) override {
    const bool ok = copy(pixels, w, h);
    // Presents even when the copy failed, so ok reports on the copy alone.
    SDL_RenderPresent(sdl_);
    return ok;
  }

  bool readShown(const uint32_t* pixels, int w, int h, std::vector<uint32_t>& out) override {
    // The target is undefined after a present: draw the frame again, read it, drop it.
    if (!copy(pixels, w, h)) return false;
    out.assign(size_t(w) * size_t(h), 0);
    const SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(sdl_, &all, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) return false;
    opaque(out);
    return true;
  }

 private:
  bool copy(const uint32_t* pixels, int w, int h) {
    // A failed creation leaves tex_ null, so the next call tries again even at an unchanged size.
    if (!tex_ || w != w_ || h != h_) {
      if (tex_) SDL_DestroyTexture(tex_);
      tex_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
      w_ = w;
      h_ = h;
      // The frame is already composited: copy, never blend.
      if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);
    }
    const bool ok = tex_ && SDL_UpdateTexture(tex_, nullptr, pixels, w * 4) == 0 &&
                    SDL_RenderCopy(sdl_, tex_, nullptr, nullptr) == 0;
    if (!ok && !warned_) {
      log::error(std::string("cannot show the frame through a texture: ") + SDL_GetError());
      warned_ = true;
    }
    return ok;
  }

  SDL_Renderer* sdl_;
  SDL_Texture* tex_ = nullptr;
  int w_ = 0, h_ = 0;
  bool warned_ = false;
};

}  // namespace

// The first matching test wins, and its reason is what gets reported. With no video driver running
// the name is empty and the later tests decide.
PresentChoice choosePresentPath() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name == "dummy" || name == "offscreen" || name == "evdev")
    return {PresentPath::Surface, "the video driver \"" + name + "\" has no GPU"};
  if (envSet("LIBGL_ALWAYS_SOFTWARE")) return {PresentPath::Surface, "LIBGL_ALWAYS_SOFTWARE asks for software GL"};
  if (!anyGpuDevice()) return {PresentPath::Surface, "no GPU device (/dev/dri/renderD*)"};
  return {PresentPath::Texture, "a GPU device is present"};
}

bool renderedInSoftware(SDL_Renderer* sdl, std::string& what) {
  SDL_RendererInfo info{};
  // A renderer that cannot be described counts as software.
  if (SDL_GetRendererInfo(sdl, &info) != 0) {
    what = "unknown";
    return true;
  }
  what = info.name ? info.name : "unknown";
  if ((info.flags & SDL_RENDERER_SOFTWARE) || what == "software") return true;
  // Other backends, such as Direct3D or Metal, are taken as hardware here; the prefix also covers
  // the OpenGL ES renderers.
  if (what.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time, so nothing links against GL. The query needs the renderer's context to
  // be current; a null answer is treated as hardware.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* gl = getString ? getString(kGlRenderer) : nullptr;
  if (!gl) return false;
  const std::string renderer = reinterpret_cast<const char*>(gl);
  what += " (" + renderer + ")";
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software", "SwiftShader", "SWR"})
    if (renderer.find(soft) != std::string::npos) return true;
  return false;
}

std::unique_ptr<FramePresenter> makeSurfacePresenter(SDL_Window* window) {
  return std::make_unique<SurfacePresenter>(window);
}

std::unique_ptr<FramePresenter> makeTexturePresenter(SDL_Renderer* sdl) {
  return std::make_unique<TexturePresenter>(sdl);
}

}  // namespace eng::detail
