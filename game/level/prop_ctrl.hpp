// PropCtrl: the pre-level booster picker. When it first runs it lays out one ItemProp
// (template "item_prop" of pack "battle") for each of the first three pre-level boosters
// (Item rows of Type 2), at (-180, -20), (0, -20) and (180, -20) under its object. The
// start panel carries one, and so does the lose panel inside the in-game screen (the
// boosters for the retry); both pick into the one selection, ItemManager's HelpID.
//
// It needs no window around it: it listens on the interface bus from its creation until
// it is destroyed, and holds pack "battle" (for its entries' template) from its first
// layout on.
//   PROP_REFRESHCOUNT  every entry shows its owned count again
//   PROP_REFRESHVIEW   every check mark off, every count on, HelpID emptied
// Not supported: more than three entries.
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"

class ItemProp;

class PropCtrl : public eng::Component {
 public:
  static constexpr int kPreLevelType = 2;
  static constexpr int kEntries = 3;

  std::vector<eng::Weak<ItemProp>> props;

  static void describe(eng::FieldList<PropCtrl>& f) {}

  void CreateProps();
  void RefreshCount();
  void RefreshView();

 protected:
  void awake() override;
  void start() override { CreateProps(); }
  void onDestroy() override;

 private:
  bool m_listening = false;
  bool m_holdsPack = false;
};
