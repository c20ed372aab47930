// Cuts a rectangle out of a PNG file and writes it as another PNG (SDL_image), so the
// preview can show the parent's area at full resolution without the rest of the canvas.
#pragma once
#include <string>

// x, y, w, h in pixels of `in` (y down); clamped to the picture. False when either file fails.
bool CropPng(const std::string& in, const std::string& out, int x, int y, int w, int h);
