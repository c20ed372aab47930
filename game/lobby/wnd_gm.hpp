// WndGm: the developer panel "wndgm". Its grants go straight into the item store, without
// the analytics of ordinary gains; only gold and level changes tell the displays at once
// (booster counts show at their next refresh). Reached from the settings panel in
// developer mode only.
#pragma once
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/button.hpp"
#include "game/ui/base_ui.hpp"

class WndGm : public BaseUI {
 public:
  static constexpr int kGold = 50;
  static constexpr int kBoosters = 3;

  eng::Weak<eng::Button> m_btnClose, m_btnAddGold, m_btnAddHelpProp, m_btnAddGameProp, m_btnAddStar, m_btnAddLevel;

  static void describe(eng::FieldList<WndGm>& f);
  void OnInitView() override;

  void Close();
  void AddGold();
  void AddHelpProp();  // the boosters chosen before a level
  void AddGameProp();  // the in-level boosters
  void AddStar();
  void AddLevel();
};
