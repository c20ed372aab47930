// Options of the preview tool: which template to show, where, over which frames, and what
// to write. Parsing lives in main.cpp (CLI11); this header is the plain record the stage
// reads, so the stage can be driven from code too.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "eng/core/math.hpp"

struct PreviewTrigger {
  std::string name;   // animator trigger, e.g. "Open"
  int frame = 0;      // set just before this frame is stepped
};

struct PreviewFlight {
  eng::Vec2 from, to; // local positions in the parent, canvas units
  float seconds = 1;  // linear, like the effect manager's unseeded flights
};

struct PreviewOptions {
  std::string packRoot;                 // folder of built packs; empty = beside the build
  std::string pack = "effect";
  std::vector<std::string> templates;   // one contact sheet each
  std::vector<int> frames{0, 6, 12, 24, 36}; // frames at 60 per second; 0 = as instantiated
  std::string outDir = "preview_out";
  eng::Vec2 parentSize{676.2f, 869.4f}; // the 7 x 9 board; 1024 x 1820 for the HUD
  bool cells = true;                    // draw the board's cell checker under the parent
  bool tiles = false;                   // and a tile in every cell, to judge contrast
  eng::Vec2 view{0, 0};                 // crop to this size around the effect; 0 = parent + margin
  eng::Color background{0.133f, 0.133f, 0.2f, 1};
  float pixelsPerUnit = 1;              // output scale; 0.5 halves the pictures
  float margin = 96.6f;                 // canvas units kept around the parent when cropping
  bool fullCanvas = false;              // write the whole canvas instead of the parent's area
  eng::Vec2 at{0, 0};                   // the effect's local position in the parent
  std::optional<PreviewFlight> flight;  // move the effect while it plays
  std::vector<PreviewTrigger> triggers;
  int reactivateFrame = -1;             // deactivate and re-activate before this frame
  bool sheet = true;                    // ImageMagick montage of the frames, when installed
  unsigned seed = 1;
  std::string boardSample;              // write this picture of a board of every tile look
};

// "#223", "#223344" or "#22334480" -> colour; false when not a colour.
bool ParseHexColor(const std::string& text, eng::Color& out);
// "676x870" -> {676, 870}; false otherwise.
bool ParseSize(const std::string& text, eng::Vec2& out);
