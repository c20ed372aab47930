// eng::LayoutGroup: places the active children of its object in a row, a column or a grid.
//
//   LayoutGroup* l = list->addComponent<LayoutGroup>();
//   l->kind = LayoutKind::Vertical; l->spacing = 12; l->childAlignment = TextAnchor::UpperCenter;
//   l->fitContent = true;    // the object's height follows its children (a scroll content)
//
// Horizontal: children left to right, each at its own width (or, with controlChildWidth,
// the area's width shared equally); vertical: top to bottom, likewise with heights. The
// other axis takes the child's own size (or the whole area with controlChildHeight /
// controlChildWidth). Grid: cells of cellSize, gridSpacing apart, filled row by row from
// the upper left; columns from constraint (FixedColumnCount, FixedRowCount, or as many as
// fit). childAlignment places the whole block inside the padded area. fitContent sizes
// the object along the layout axis (a grid: its height, and its width too with
// FixedColumnCount) to padding + children.
//
// Layout runs for every enabled group once per frame in the scene's PostLateUpdate phase,
// deepest groups first (so a fitted inner group is measured before its parent places it);
// rebuild() does one group at once. Positions are written only when they change.
// Child scale is ignored when measuring. Not supported: preferred/min/flexible sizes,
// LayoutElement, reversed arrangement, grid start corners other than upper left.
#pragma once
#include <vector>

#include "eng/core/math.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/ui_enums.hpp"

namespace eng {

class LayoutGroup : public Component {
 public:
  LayoutKind kind = LayoutKind::Vertical;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;                    // horizontal and vertical kinds
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false, controlChildHeight = false;
  Vec2 cellSize{100, 100};              // grid
  Vec2 gridSpacing;                     // grid
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  bool fitContent = false;

  void rebuild();
  static void rebuildAll();             // what the PostLateUpdate hook runs
  static void describe(FieldList<LayoutGroup>& f);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void layoutLine(std::vector<Object*>& kids, int axis);
  void layoutGrid(std::vector<Object*>& kids);
  void fit(int axis, float contentSize);
  static void place(Object* child, Rect r);   // r in the parent's local space
};

}  // namespace eng
