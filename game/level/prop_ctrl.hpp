// PropCtrl: the pre-level booster row of the start panel, a part of WndStart. When it
// first runs it lays out one ItemProp (template "item_prop" of pack "battle") for each of
// the first three pre-level boosters (Item rows of Type 2), at (-180, -20), (0, -20) and
// (180, -20) under its object.
//
// Listens (as a part of its window, released with it):
//   PROP_REFRESHCOUNT  every entry shows its owned count again
//   PROP_REFRESHVIEW   every check mark off, every count on, HelpID emptied
// Not supported: more than three entries.
#pragma once
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/ui/component_ui.hpp"

class ItemProp;

class PropCtrl : public ComponentUI {
 public:
  static constexpr int kPreLevelType = 2;
  static constexpr int kEntries = 3;

  std::vector<eng::Weak<ItemProp>> props;

  static void describe(eng::FieldList<PropCtrl>& f) {}

  void OnInitEvent() override;
  void CreateProps();
  void RefreshCount();
  void RefreshView();

 protected:
  void start() override { CreateProps(); }
};
