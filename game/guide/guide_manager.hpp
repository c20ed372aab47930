// GuideManager: the tutorial. It owns the overlay (GuideUI), the stage counter (the player
// record's guideStep: 0-7 the stage to run, 8 finished) and the images steps may point at.
//
//   GuideManager::instance().Init();     // in the start-up order; creates nothing when finished
//   GuideEvents().NotifyEvent(GuideEventID::GUIDE_STEP_1);   // stage 0 starts
//
// Each stage is the template "guide<n>" of pack "guide", created under the overlay's stage
// root when the stage before it ends (the first one at start-up); it waits for its trigger
// on the guide bus (GuideEvents()). After the last stage the overlay is destroyed.
// Link mode (isGuideLink): pointer input passed through the mask's holes goes to the
// board's input object (the image registered as PLAYER_INPUT) instead of what was hit.
#pragma once
#include <map>
#include <string>

#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"
#include "eng/ui/image.hpp"
#include "game/core/event_buses.hpp"
#include "game/core/single_manager.hpp"
#include "game/guide/guide_targets.hpp"

class GuideUI;
class GuideSingleUIBase;

class GuideManager : public SingleManager<GuideManager> {
 public:
  static inline const std::string kPack = "guide";
  static inline const std::string kLayer = "guidelayer";

  eng::Weak<GuideUI> guideUI;
  GuideEvent& guideEvents = GuideEvents();
  int m_StepId = 0;
  std::map<GUideTarget, eng::Weak<eng::Image>> allTargets;
  bool isGuideLink = false;

  void Init() override;
  void DoStart();
  void LoadGuideStep();
  void GuideStepOver();
  eng::Object* GetTIleTran(int x, int y) const;  // the cell image's object, or null

  eng::Image* Target(GUideTarget type) const;
  void Register(GUideTarget type, eng::Image* image) { allTargets[type] = eng::Weak<eng::Image>(image); }
  GuideUI* Overlay() const;
  GuideSingleUIBase* Stage() const;  // the stage template prepared or running, or null

 private:
  eng::Weak<GuideSingleUIBase> m_stage;
};
