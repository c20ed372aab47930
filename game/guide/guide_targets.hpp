// GuideTargets: registers images a tutorial step may cut a hole around, under their kind,
// with the guide manager when the component is created. A later registration of a kind
// replaces the earlier image (the in-game display is built once, the lobby every time it
// opens). Two lists of one length, written on the template that holds the images:
//   {"type": "GuideTargets", "types": [1, 2], "targets": ["Top/Bg", "Board/PlayerInput"]}
// GuideCellImage: keeps its object over one board cell (column, row), so a stage template
// can hold an image that stands on a cell of the board (level 6's boxes):
//   {"type": "GuideCellImage", "cell": [3, 1]}
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/math.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/image.hpp"

enum class GUideTarget { START_BUTTON = 0, TOP_TILES = 1, PLAYER_INPUT = 2, BOX1 = 3, BOX2 = 4, BOX3 = 5 };

struct Dat_GuideTarget {
  GUideTarget type = GUideTarget::START_BUTTON;
  eng::Weak<eng::Image> target;
};

class GuideTargets : public eng::Component {
 public:
  std::vector<int> types;                     // GUideTarget values
  std::vector<eng::Weak<eng::Image>> targets;  // the image of each kind, in the same order

  std::vector<Dat_GuideTarget> Entries() const;
  static void describe(eng::FieldList<GuideTargets>& f) {
    f.field("types", &GuideTargets::types).field("targets", &GuideTargets::targets);
  }

 protected:
  void awake() override;
};

class GuideCellImage : public eng::Component {
 public:
  eng::Vec2 cell;  // column 0-6, row 0-8 from the bottom

  void Follow();  // moves onto the cell now (when the board has it)
  static void describe(eng::FieldList<GuideCellImage>& f) { f.field("cell", &GuideCellImage::cell); }

 protected:
  void onEnable() override { Follow(); }
  void lateUpdate(float) override { Follow(); }
};
