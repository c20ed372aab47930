/*
 * Runs the tutorial's stages one after another, starting from the step saved in the player record.
 * Start-up goes from Init through DoStart, which creates the overlay, to LoadGuideStep, which
 * creates and prepares one stage template. A stage that ends calls GuideStepOver, which saves the
 * next number and loads the next stage or, after the last, removes the overlay. Overlay, stage and
 * target images are weak handles, so they are looked up again and tested before use.
 */
#include "game/guide/guide_manager.hpp"

#include "eng/core/log.hpp"
#include "game/board/map_manager.hpp"
#include "game/config/constant.hpp"
#include "game/core/asset_manager.hpp"
#include "game/core/event_permeate.hpp"
#include "game/core/game_root.hpp"
#include "game/data/data_manager.hpp"
#include "game/guide/guide_step_base.hpp"
#include "game/guide/guide_ui.hpp"
#include "game/level/level_links.hpp"

void GuideManager::Init() {
  EventPermeate::isGuideLink = [] { return GuideManager::HasInstance() && GuideManager::instance().isGuideLink; };
  EventPermeate::playerInput = []() -> eng::Object* {
    if (!GuideManager::HasInstance()) return nullptr;
    eng::Image* input = GuideManager::instance().Target(GUideTarget::PLAYER_INPUT);
    return input ? input->object() : nullptr;
  };
  // A stage that is loaded but still waiting for its trigger has mStep -1 and does not count as
  // showing.
  levelLinks().guideStepShowing = [] {
    if (!GuideManager::HasInstance()) return false;
    const GuideSingleUIBase* stage = GuideManager::instance().Stage();
    return stage && stage->mStep >= 0 && !stage->Over();
  };
  DoStart();
}

void GuideManager::DoStart() {
  m_StepId = DataManager::instance().playerInfo.guideStep();
  if (m_StepId > Constant::GUIDE_MAX_STEP) return;
  GameRoot* root = GameRoot::instance();
  if (!root) return;
  AssetManager& assets = AssetManager::instance();
  if (!assets.LoadAssetBundle(kPack)) {
    eng::log::error("the tutorial pack \"" + kPack + "\" cannot be read");
    return;
  }
  eng::Object* layer = assets.LoadTemplate(kPack, kLayer, root->object());
  GuideUI* ui = layer ? layer->getComponent<GuideUI>() : nullptr;
  if (!ui) {
    eng::log::error("template \"" + kLayer + "\" has no GuideUI");
    return;
  }
  guideUI = eng::Weak<GuideUI>(ui);
  LoadGuideStep();
}

void GuideManager::LoadGuideStep() {
  GuideUI* ui = guideUI.get();
  if (!ui) return;
  eng::Object* stage = ui->LoadGuideUI(kPack, "guide" + std::to_string(m_StepId));
  GuideSingleUIBase* base = stage ? stage->getComponent<GuideSingleUIBase>() : nullptr;
  m_stage = eng::Weak<GuideSingleUIBase>(base);
  if (base) base->Init();
}

// With s = 2 this saves 3 and loads guide3; the counter moves first because LoadGuideStep builds
// the template name from it. StepOver destroys the ending stage only after this returns.
void GuideManager::GuideStepOver() {
  const int s = m_StepId;
  m_StepId = s + 1;
  DataManager::instance().playerInfo.guideStep(m_StepId);
  if (s < Constant::GUIDE_MAX_STEP) {
    LoadGuideStep();
    return;
  }
  // The hook set in Init still reads this flag after the tutorial, so link mode must not stay on.
  isGuideLink = false;
  m_stage.reset();
  if (GuideUI* ui = guideUI.get()) eng::Object::destroy(ui->object());
  guideUI.reset();
}

eng::Object* GuideManager::GetTIleTran(int x, int y) const {
  eng::Image* tile = MapManager::instance().QueryTile(x, y);
  return tile ? tile->object() : nullptr;
}

eng::Image* GuideManager::Target(GUideTarget type) const {
  const auto it = allTargets.find(type);
  return it == allTargets.end() ? nullptr : it->second.get();
}

GuideUI* GuideManager::Overlay() const { return guideUI.get(); }
GuideSingleUIBase* GuideManager::Stage() const { return m_stage.get(); }
