// preview: shows a template of a pack (an effect, usually) at chosen frames, headless.
//
//   preview --template game_light_boom --frames 0,6,12,24 --out /tmp/fx
//   preview --template game_honor_good --parent-size 1024x1820 --bg '#1B2250'
//   preview --template light_buff_magic --fly 0,-300,200,300,1 --frames 0,20,40,60
//   preview --template E_Chest_Open --trigger Open@10 --frames 0,30,60,90
//   preview --template game_light_common_2 --view 300x300 --tiles   (a close-up over tiles)
//   preview --board-sample board_pieces --out docs/screenshots   (every tile look on a real board)
//
// Writes <out>/<name>_fNNN.png (the parent's area plus a margin, or the whole canvas with
// --full) and <out>/<name>_sheet.png, one row of labelled frames (needs ImageMagick).
// Exit codes: 0 done, 1 a template missing or warnings while it played, 2 bad options.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "preview_options.hpp"
#include "preview_stage.hpp"

namespace {

constexpr int kBadInput = 2;

bool ParseFlight(const std::vector<float>& v, PreviewOptions& o) {
  if (v.empty()) return true;
  if (v.size() != 5 || v[4] <= 0) return false;
  o.flight = PreviewFlight{{v[0], v[1]}, {v[2], v[3]}, v[4]};
  return true;
}

bool ParseTriggers(const std::vector<std::string>& list, PreviewOptions& o) {
  for (const std::string& t : list) {
    const auto at = t.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    try {
      o.triggers.push_back({t.substr(0, at), std::stoi(t.substr(at + 1))});
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Shows a template of a pack at chosen frames and writes them as PNG"};
  PreviewOptions o;
  std::string parentSize, background = "#223", at, view;
  std::vector<float> fly;
  std::vector<std::string> triggers;
  bool noCells = false;
  app.add_option("--template", o.templates, "template name(s), comma separated")->delimiter(',');
  app.add_option("--board-sample", o.boardSample, "NAME: a board of every tile look, built by the game, as NAME.png");
  app.add_option("--pack", o.pack, "pack of the template")->capture_default_str();
  app.add_option("--packs", o.packRoot, "folder of built packs (default: <build>/packs)");
  app.add_option("--frames", o.frames, "frames at 60 per second, comma separated")->delimiter(',')->capture_default_str();
  app.add_option("--out", o.outDir, "output folder")->capture_default_str();
  app.add_option("--parent-size", parentSize, "parent rectangle WxH in canvas units (board 676x870, HUD 1024x1820)");
  app.add_option("--bg", background, "background colour #rgb, #rrggbb or #rrggbbaa")->capture_default_str();
  app.add_option("--scale", o.pixelsPerUnit, "pixels per canvas unit")->capture_default_str();
  app.add_option("--margin", o.margin, "canvas units kept around the parent")->capture_default_str();
  app.add_option("--view", view, "crop WxH canvas units around the effect instead of the parent");
  app.add_flag("--tiles", o.tiles, "put a tile in every board cell");
  app.add_option("--at", at, "local position X,Y of the effect in the parent");
  app.add_option("--fly", fly, "X0,Y0,X1,Y1,SECONDS: move the effect linearly while it plays")->delimiter(',');
  app.add_option("--trigger", triggers, "NAME@FRAME: set an animator trigger on the template's root")->delimiter(',');
  app.add_option("--reactivate", o.reactivateFrame, "deactivate and re-activate the effect at this frame");
  app.add_option("--seed", o.seed, "random seed of particle bursts")->capture_default_str();
  app.add_flag("--full", o.fullCanvas, "write the whole canvas");
  app.add_flag("--no-cells", noCells, "leave out the board's cells");
  app.add_flag("!--no-sheet", o.sheet, "do not make a contact sheet");
  CLI11_PARSE(app, argc, argv);

  if (!parentSize.empty() && !ParseSize(parentSize, o.parentSize)) return std::cerr << "preview: bad --parent-size\n", kBadInput;
  if (!view.empty() && !ParseSize(view, o.view)) return std::cerr << "preview: bad --view\n", kBadInput;
  if (!ParseHexColor(background, o.background)) return std::cerr << "preview: bad --bg colour\n", kBadInput;
  if (!at.empty() && std::sscanf(at.c_str(), "%f,%f", &o.at.x, &o.at.y) != 2) return std::cerr << "preview: bad --at\n", kBadInput;
  if (!ParseFlight(fly, o)) return std::cerr << "preview: --fly needs X0,Y0,X1,Y1,SECONDS\n", kBadInput;
  if (!ParseTriggers(triggers, o)) return std::cerr << "preview: --trigger needs NAME@FRAME\n", kBadInput;
  if (o.templates.empty() && o.boardSample.empty())
    return std::cerr << "preview: give --template or --board-sample\n", kBadInput;
  for (int f : o.frames)
    if (f < 0) return std::cerr << "preview: frames cannot be negative\n", kBadInput;
  // The checker only means something under a board-sized parent.
  o.cells = !noCells && parentSize.empty() && o.boardSample.empty();  // the board draws its own

  PreviewStage stage;
  if (!stage.Boot(o)) return 1;
  int failures = 0;
  if (!o.boardSample.empty()) {
    const PreviewResult r = stage.RunBoardSample(o.boardSample);
    if (!r.built || r.warnings > 0 || r.pictures.empty()) ++failures;
    std::cout << o.boardSample << ": " << (r.pictures.empty() ? "not written" : r.pictures[0])
              << (r.warnings ? ", " + std::to_string(r.warnings) + " warnings" : "") << "\n";
  }
  for (const std::string& name : o.templates) {
    const PreviewResult r = stage.Run(name);
    if (!r.built || r.warnings > 0) ++failures;
    std::cout << name << ": " << r.pictures.size() << " frames" << (r.sheet.empty() ? "" : ", sheet " + r.sheet)
              << (r.warnings ? ", " + std::to_string(r.warnings) + " warnings" : "") << "\n";
  }
  return failures ? 1 : 0;
}
