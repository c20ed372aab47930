// PreviewStage: a headless platform with one canvas, a parent object the size of the
// board (or the HUD) and one template at a time instantiated in it, stepped on the fixed
// 1/60 s clock and photographed at chosen frames.
//
//   PreviewStage stage;
//   if (!stage.Boot(options)) return 1;
//   PreviewResult r = stage.Run("game_light_boom");   // PNGs in options.outDir
//   stage.RunBoardSample("board_pieces");             // a real board of every tile look
//
// Frame 0 is the pose right after instantiation (awake and enable done, nothing stepped);
// frame n is after n steps. Every pack found under the pack root is mounted, so a template
// may name sprites of any pack. Not supported: more than one stage per process (the
// platform and the scene are global), audio, pointer input.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "preview_options.hpp"

namespace eng {
class Display;
class Object;
class SceneRenderer;
}  // namespace eng

struct PreviewResult {
  bool built = false;                // the template existed and instantiated
  int warnings = 0;                  // log warnings and errors while building and playing
  std::vector<std::string> pictures; // written frame files, in frame order
  std::string sheet;                 // contact sheet, empty when none was made
};

class PreviewStage {
 public:
  PreviewStage();
  ~PreviewStage();
  bool Boot(const PreviewOptions& options);  // false with a message on stderr
  PreviewResult Run(const std::string& templateName);
  // Builds a board with the game's board managers holding every colour, skill, barrier
  // and overlay, lets it settle 1.5 s and writes <out>/<name>.png. Once per stage: the
  // managers keep the board.
  PreviewResult RunBoardSample(const std::string& name);

 private:
  void BuildStage();
  void AddCells();
  eng::Object* Instantiate(const std::string& name);
  void StepTo(eng::Object* effect, int& frame, int target);
  void Pose(eng::Object* effect, int frame);
  bool Capture(const std::string& path);
  std::string MakeSheet(const std::string& name, const std::vector<std::string>& pictures);

  PreviewOptions options_;
  std::unique_ptr<eng::Display> display_;
  std::unique_ptr<eng::SceneRenderer> view_;
  eng::Object* parent_ = nullptr;  // lives as long as the stage (a persistent root's child)
};
