/*
 * Plays templates without a window and saves pictures of chosen frames. Boot has to succeed first:
 * it starts the platform, display and scene renderer, mounts the packs and builds one lasting
 * canvas whose parent object is reused by each run. Run puts a template under that parent, then
 * alternates between stepping the scene up to a wanted frame and capturing it, and finally removes
 * the template so the next one starts with the parent clear. Failures are printed to stderr and
 * show up in the result.
 */
#include "preview_stage.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "eng/core/clock.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/core/scene.hpp"
#include "eng/core/template.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/scene_renderer.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/app/game_components.hpp"
#include "png_crop.hpp"

namespace fs = std::filesystem;

namespace {

// Matches the default parent size: 7 x 96.6 = 676.2 and 9 x 96.6 = 869.4.
constexpr float kCell = 96.6f;
constexpr int kColumns = 7, kRows = 9;
// ImageMagick looks for Helvetica by default, which Debian does not ship.
constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Built packs sit in <build>/packs and the tool in <build>/tools/.
std::string DefaultPackRoot() {
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec) return "packs";
  // The second candidate serves a tool that sits directly beside packs; if neither folder exists,
  // the result is relative to the working directory.
  for (const fs::path& p : {exe.parent_path().parent_path() / "packs", exe.parent_path() / "packs"})
    if (fs::is_directory(p, ec)) return p.string();
  return "packs";
}

// A pack is named after its folder, or after its zip file without the extension. A root that
// cannot be opened gives an empty loop, and Boot then reports the missing pack.
void MountEveryPack(const std::string& root) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const fs::path& p = entry.path();
    if (entry.is_directory()) eng::packs().mount(p.filename().string());
    else if (p.extension() == ".zip") eng::packs().mount(p.stem().string());
  }
}

std::string FrameLabel(int frame) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "f%d  %.2f s", frame, frame * eng::Clock::kFixedStep);
  return buf;
}

}  // namespace

PreviewStage::PreviewStage() = default;

// Tears down in reverse order of Boot. Scene objects go first, and view_ goes before display_
// because it was built on the display's renderer; the platform is shut down last.
PreviewStage::~PreviewStage() {
  eng::scene().clear();
  view_.reset();
  display_.reset();
  eng::packs().unmountAll();
  eng::platform::shutdown();
}

bool PreviewStage::Boot(const PreviewOptions& options) {
  options_ = options;
  if (options_.packRoot.empty()) options_.packRoot = DefaultPackRoot();
  eng::packs().setRoot(options_.packRoot);
  if (!eng::platform::init(true)) return std::cerr << "preview: cannot start SDL\n", false;
  display_ = std::make_unique<eng::Display>();
  const int w = int(std::lround(eng::kCanvasWidth * options_.pixelsPerUnit));
  const int h = int(std::lround(eng::kCanvasHeight * options_.pixelsPerUnit));
  if (!display_->openHeadless(w, h)) return std::cerr << "preview: cannot open a headless display\n", false;
  view_ = std::make_unique<eng::SceneRenderer>(display_->renderer());
  eng::registerUiComponents();
  registerGameComponents();
  MountEveryPack(options_.packRoot);
  // Mount results are not looked at one by one; only the pack that templates are read from must be
  // present.
  if (!eng::packs().mounted(options_.pack))
    return std::cerr << "preview: no pack \"" << options_.pack << "\" under " << options_.packRoot << "\n", false;
  // An error here is not reported at once; it surfaces when the first picture cannot be written.
  std::error_code ec;
  fs::create_directories(options_.outDir, ec);
  BuildStage();
  return true;
}

void PreviewStage::BuildStage() {
  eng::Object* root = eng::Object::create("PreviewCanvas");
  root->markPersistent();
  root->addComponent<eng::Canvas>();
  root->setRectSize({eng::kCanvasWidth, eng::kCanvasHeight});
  parent_ = eng::Object::create("Parent", root);
  parent_->setRectSize(options_.parentSize);
  // A faint plate shows where the parent's rectangle ends.
  eng::Image* plate = parent_->addComponent<eng::Image>();
  plate->color = {1, 1, 1, 0.06f};
  if (options_.cells) AddCells();
}

void PreviewStage::AddCells() {
  const eng::Vec2 half = options_.parentSize * 0.5f;
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x) {
      eng::Object* cell = eng::Object::create("cell", parent_);
      cell->setRectSize({kCell, kCell});
      // Positions are offsets from the parent's centre, with y upward. For the default parent,
      // cell (0, 0) lies at (-289.8, -386.4), so row 0 is the bottom one.
      cell->setLocalPosition({x * kCell + kCell / 2 - half.x, y * kCell + kCell / 2 - half.y});
      auto* img = cell->addComponent<eng::Image>();
      img->setSprite((x + y) % 2 ? "common/cell_bg_alt" : "common/cell_bg");
      if (!options_.tiles) continue;
      eng::Object* tile = eng::Object::create("tile", cell);
      tile->setRectSize({92, 92});
      // The index moves by 2 per column and 5 per row, modulo 6, so tiles sharing an edge never
      // look the same.
      tile->addComponent<eng::Image>()->setSprite("common/tile_" + std::to_string((x * 2 + y * 5) % 6));
    }
}

eng::Object* PreviewStage::Instantiate(const std::string& name) {
  auto text = eng::packs().read(options_.pack, name, eng::AssetKind::Template);
  if (!text) {
    std::cerr << "preview: no template \"" << name << "\" in pack \"" << options_.pack << "\"\n";
    return nullptr;
  }
  eng::Object* effect = eng::instantiateText(*text, parent_, options_.pack + "/" + name + ".tpl.json");
  if (effect) effect->setLocalPosition(options_.at);
  return effect;
}

// With a flight, this replaces the position Instantiate took from options_.at. For a 1 s flight
// from (0, -300) to (200, 300), frame 30 gives t = 0.5 and (100, 0). The clamp holds the effect at
// its end point afterwards, and the 1e-3 floor prevents a division by zero.
void PreviewStage::Pose(eng::Object* effect, int frame) {
  if (!options_.flight) return;
  const PreviewFlight& f = *options_.flight;
  const float t = std::clamp(frame * eng::Clock::kFixedStep / std::max(f.seconds, 1e-3f), 0.f, 1.f);
  effect->setLocalPosition(f.from + (f.to - f.from) * t);
}

// The caller's frame counter is advanced in place, so successive calls continue the same playback.
// A target already reached does nothing, which lets a repeated frame be captured again unchanged.
void PreviewStage::StepTo(eng::Object* effect, int& frame, int target) {
  while (frame < target) {
    // Triggers are set before the step, so Open@10 first acts in the step from frame 10 to 11. One
    // placed at or beyond the last wanted frame is never set.
    for (const PreviewTrigger& t : options_.triggers)
      if (t.frame == frame)
        if (auto* anim = effect->getComponent<eng::Animator>()) anim->setTrigger(t.name);
    eng::scene().step(eng::Clock::kFixedStep);
    ++frame;
    // frame is at least 1 by now, so the default of -1 never matches.
    if (frame == options_.reactivateFrame) {
      effect->setActive(false);
      effect->setActive(true);
    }
    // Placed after the step, so the position belongs to the frame about to be captured.
    Pose(effect, frame);
  }
}

bool PreviewStage::Capture(const std::string& path) {
  view_->renderFrame(options_.background);
  if (options_.fullCanvas) return display_->renderer().savePNG(path);
  // The whole canvas goes to a scratch file that is cropped into path and then removed.
  const std::string full = (fs::path(options_.outDir) / ".frame.png").string();
  if (!display_->renderer().savePNG(full)) return false;
  const eng::Renderer& r = display_->renderer();
  const bool closeUp = options_.view.x > 0 && options_.view.y > 0;
  const eng::Vec2 half = closeUp ? options_.view * 0.5f
                                 : options_.parentSize * 0.5f + eng::Vec2{options_.margin, options_.margin};
  const eng::Vec2 centre = closeUp ? parent_->localToWorld(options_.at) : parent_->position();
  // Canvas y runs up but picture y runs down, so the top edge is centre.y + half.y. With the
  // default parent and margin, half is 434.7 x 531.3, about 869 x 1062 pixels at scale 1.
  const eng::Vec2 topLeft = r.canvasToPixel({centre.x - half.x, centre.y + half.y});
  const eng::Vec2 bottomRight = r.canvasToPixel({centre.x + half.x, centre.y - half.y});
  const bool ok = CropPng(full, path, int(topLeft.x), int(topLeft.y), int(bottomRight.x - topLeft.x),
                          int(bottomRight.y - topLeft.y));
  fs::remove(full);
  return ok;
}

std::string PreviewStage::MakeSheet(const std::string& name, const std::vector<std::string>& pictures) {
  // An empty result means no sheet; that includes a montage program that is not on the PATH.
  if (!options_.sheet || pictures.empty() || std::system("command -v montage >/dev/null 2>&1") != 0) return {};
  const std::string sheet = (fs::path(options_.outDir) / (name + "_sheet.png")).string();
  std::string cmd = "montage -background '#111111' -fill white -font " + std::string(kLabelFont) + " -pointsize 20 -geometry +4+4 -tile " +
                    std::to_string(pictures.size()) + "x1";
  // Run takes its pictures in ascending frame order, so the labels are sorted the same way.
  std::vector<int> frames = options_.frames;
  std::sort(frames.begin(), frames.end());
  for (std::size_t i = 0; i < pictures.size(); ++i)
    cmd += " -label '" + FrameLabel(frames[i]) + "' '" + pictures[i] + "'";
  cmd += " '" + sheet + "'";
  return std::system(cmd.c_str()) == 0 ? sheet : std::string();
}

PreviewResult PreviewStage::Run(const std::string& name) {
  PreviewResult result;
  // Capturing starts before Instantiate so that warnings from building the template are counted
  // too.
  eng::log::LogCapture log;
  // Reseeding for each template keeps its random bursts independent of how many templates ran
  // before it.
  eng::random().setSeed(options_.seed);
  eng::Object* effect = Instantiate(name);
  if (!effect) return result;
  result.built = true;
  std::vector<int> frames = options_.frames;
  // StepTo can only move forward, so 24,0,12 has to be played as 0, 12, 24.
  std::sort(frames.begin(), frames.end());
  int frame = 0;
  Pose(effect, 0);
  for (int target : frames) {
    StepTo(effect, frame, target);
    char file[32];
    std::snprintf(file, sizeof file, "_f%03d.png", target);
    const std::string path = (fs::path(options_.outDir) / (name + file)).string();
    if (Capture(path)) result.pictures.push_back(path);
    else std::cerr << "preview: cannot write " << path << "\n";
  }
  eng::Object::destroy(effect);
  // The log is read only after this, so warnings raised during removal also count.
  eng::scene().sweep();
  for (const auto& e : log.entries())
    if (e.level != eng::log::Level::Info) ++result.warnings;  // already printed by the log
  result.sheet = MakeSheet(name, result.pictures);
  return result;
}
