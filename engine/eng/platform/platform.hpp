// Start and stop of the libraries under the platform layer: SDL (events and timer always,
// video unless headless), SDL_ttf and PhysFS. Both calls are idempotent; audio opens its
// own subsystem when an SDL_mixer device is made (audio.hpp), and SDL_image is loaded by
// the first sprite rasterised from its SVG (internal/image_library.hpp); PNGs go through
// libpng.
// Headless init works with no video driver at all (or SDL_VIDEODRIVER=dummy).
#pragma once

namespace eng::platform {

// False (and an error logged) when SDL or a library cannot start. Calling again after a
// headless init with headless = false adds the video subsystem.
bool init(bool headless);
// Closes audio, fonts, PhysFS and SDL. Objects made from them (Display, Audio,
// mounted packs) must be gone first.
void shutdown();
bool initialized();
// True after a headless init that no windowed init followed.
bool headless();

}  // namespace eng::platform
