// The level map: LevelPanel, a recycling list (TableView) of rows of five numbered level
// buttons, each showing its number and stars; levels above the saved current level show
// their number greyed on a locked node, the current level wears a pulsing ring.
//
//   panel->Show();   // rebuilds the rows for the displayed level count and shows itself
//
// Show(): N = GameController's LevelCountDisplay; ceil(N / 5) rows; labStarCount
// "{stars over levels 1..N}/{N x 3}". Row i holds levels 5i+1 .. 5i+5 (up to N); slots
// past N are hidden. Item objects are renamed "Level_{level}_{stars}".
// Tapping a level (sound 1): a locked one raises the centre tip of text 20003 and opens
// nothing; an open one opens "wndstart" with its stored stars.
// Hidden by its close button (sound 1) and by OnClickLevel (a level starts).
// Not supported: level counts that change while the map is shown (Show() again).
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/math.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng
class TableView;
class TableCell;
class LevelPanel_Item;

class LevelPanel_Row : public eng::Component {
 public:
  std::vector<eng::Weak<LevelPanel_Item>> m_levelItem;  // five slots
  static void describe(eng::FieldList<LevelPanel_Row>& f);
  void UpdateData(const std::vector<int>& level);
};

class LevelPanel_Item : public eng::Component {
 public:
  static constexpr float kPulseSeconds = 1.2f;  // one swell of the current level's ring
  eng::Weak<eng::Text> labLevel;
  eng::Weak<eng::Object> starParent;
  std::vector<eng::Weak<eng::Object>> star;
  eng::Weak<eng::Object> lockMask;
  eng::Weak<eng::Object> currentMark;  // the ring round the current level, when set
  eng::Color lockedText = eng::Color::rgba8(226, 230, 238);
  eng::Color lockedOutline = eng::Color::rgba8(90, 98, 118);
  int m_level = 0;

  static void describe(eng::FieldList<LevelPanel_Item>& f);
  void UpdateData(int level);  // 0 hides the slot
  void OnClick();

 protected:
  void awake() override;  // binds the item's own button, when it has one
  void update(float dt) override;

 private:
  eng::Color openText_, openOutline_;
};

class LevelPanel : public eng::Component {
 public:
  static constexpr int ONE_ROW_LEVEL_COUNT = 5;

  eng::Weak<eng::Button> btnClose;
  eng::Weak<TableView> tableView;
  eng::Weak<eng::Object> contentParent;
  eng::Weak<eng::Text> labStarCount;

  static void describe(eng::FieldList<LevelPanel>& f);

  void Show();
  void Hide();
  void OnGetItemByIndex(int index, TableCell& cell, int uid);

 protected:
  void awake() override;
  void onDestroy() override;
};

// LevelCountDisplay of the level controller: the number of levels the map shows.
int LevelMapCount();
