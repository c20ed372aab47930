#include "eng/platform/internal/png_memory.hpp"

#include <SDL_image.h>

#include <algorithm>

namespace eng::detail {
namespace {

// A seekable SDL stream over a growing string (SDL's own memory streams have a fixed size).
struct StringStream {
  std::string* out;
  std::size_t base;  // where this stream's bytes start in *out
  std::size_t pos = 0;
};

StringStream& stream(SDL_RWops* rw) { return *static_cast<StringStream*>(rw->hidden.unknown.data1); }

Sint64 sizeOf(SDL_RWops* rw) { return Sint64(stream(rw).out->size() - stream(rw).base); }

Sint64 seekTo(SDL_RWops* rw, Sint64 offset, int whence) {
  StringStream& s = stream(rw);
  const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s.pos) : sizeOf(rw);
  if (from + offset < 0) return SDL_SetError("seek before the start of the stream");
  s.pos = std::size_t(from + offset);
  return Sint64(s.pos);
}

size_t readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t writeAt(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  StringStream& s = stream(rw);
  const std::size_t bytes = size * count;
  const std::size_t at = s.base + s.pos;
  if (s.out->size() < at + bytes) s.out->resize(at + bytes);
  std::copy_n(static_cast<const char*>(data), bytes, s.out->data() + at);
  s.pos += bytes;
  return count;
}

int closeStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool encodePng(SDL_Surface* surface, std::string& out, std::string& error) {
  StringStream state{&out, out.size()};
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = sizeOf;
  rw->seek = seekTo;
  rw->read = readNothing;
  rw->write = writeAt;
  rw->close = closeStream;
  rw->hidden.unknown.data1 = &state;
  if (IMG_SavePNG_RW(surface, rw, /*freedst=*/1) != 0) {
    error = std::string("PNG encoding failed: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace eng::detail
