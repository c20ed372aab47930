/*
 * Places child rectangles in a line or grid from a per-frame hook. Enabled groups sit in a shared
 * list; the hook orders that list by depth and calls rebuild() on the active ones. rebuild()
 * collects the children into one shared buffer and passes it to the line or grid pass, which
 * computes sizes, lets fit() resize the object if asked, then writes through place(). Fitting has
 * to precede the alignment sums, because they use the resized rectangle.
 */
#include "eng/ui/layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"

namespace eng {

namespace {

std::vector<LayoutGroup*>& groups() {
  static std::vector<LayoutGroup*> g;
  return g;
}

// One buffer serves every group, so a rebuild() started while another is still walking the list
// would clear it underneath.
std::vector<Object*>& scratchKids() {
  static std::vector<Object*> k = [] { std::vector<Object*> v; v.reserve(64); return v; }();
  return k;
}

int depthOf(const Object* o) {
  int d = 0;
  for (; o; o = o->parent()) ++d;
  return d;
}

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void LayoutGroup::describe(FieldList<LayoutGroup>& f) {
  f.field("kind", &LayoutGroup::kind)
      .field("paddingLeft", &LayoutGroup::paddingLeft)
      .field("paddingRight", &LayoutGroup::paddingRight)
      .field("paddingTop", &LayoutGroup::paddingTop)
      .field("paddingBottom", &LayoutGroup::paddingBottom)
      .field("spacing", &LayoutGroup::spacing)
      .field("childAlignment", &LayoutGroup::childAlignment)
      .field("controlChildWidth", &LayoutGroup::controlChildWidth)
      .field("controlChildHeight", &LayoutGroup::controlChildHeight)
      .field("cellSize", &LayoutGroup::cellSize)
      .field("gridSpacing", &LayoutGroup::gridSpacing)
      .field("constraint", &LayoutGroup::constraint)
      .field("constraintCount", &LayoutGroup::constraintCount)
      .field("fitContent", &LayoutGroup::fitContent);
}

void LayoutGroup::onEnable() {
  // The flag is static: the first group enabled installs the hook and later ones just join the
  // list, so one hook call serves however many groups exist.
  static bool hooked = false;
  if (!hooked) {
    scene().addHook(ScenePhase::PostLateUpdate, [](float) { rebuildAll(); });
    hooked = true;
  }
  groups().push_back(this);
}

void LayoutGroup::onDisable() { std::erase(groups(), this); }

void LayoutGroup::rebuildAll() {
  static std::vector<std::pair<int, LayoutGroup*>> order = [] {
    std::vector<std::pair<int, LayoutGroup*>> v;
    v.reserve(32);
    return v;
  }();
  order.clear();
  for (LayoutGroup* g : groups()) order.push_back({depthOf(g->object()), g});
  // Depths 1, 3, 2 become 3, 2, 1; the strict comparison leaves equal depths in the order the
  // groups were enabled.
  for (std::size_t i = 1; i < order.size(); ++i)  // insertion sort, deepest first, stable
    for (std::size_t j = i; j > 0 && order[j - 1].first < order[j].first; --j) std::swap(order[j - 1], order[j]);
  for (auto& [depth, g] : order)
    if (g->isActiveAndEnabled()) g->rebuild();
}

void LayoutGroup::rebuild() {
  auto& kids = scratchKids();
  kids.clear();
  Object* o = object();
  for (std::size_t i = 0; i < o->childCount(); ++i) {
    Object* c = o->child(i);
    if (c->activeSelf() && !c->isDestroyed()) kids.push_back(c);
  }
  if (kind == LayoutKind::Grid) layoutGrid(kids);
  else layoutLine(kids, kind == LayoutKind::Horizontal ? 0 : 1);
}

void LayoutGroup::place(Object* child, Rect r) {
  const Vec2 size{r.w, r.h};
  if (child->rectSize() != size) child->setRectSize(size);
  const Vec2 p = child->pivot();
  // The local position is where the child's pivot lies, so the pivot offset is added to the
  // rectangle's corner: x 10, width 100 and pivot 0.5 give 60.
  const Vec2 want{r.x + p.x * r.w, r.y + p.y * r.h};
  if (child->localPosition() != want) child->setLocalPosition(want);
}

// contentSize excludes padding, which is added here. Differences under 0.0001 count as equal, so
// rounding noise does not resize the object.
void LayoutGroup::fit(int axis, float contentSize) {
  Object* o = object();
  Vec2 size = o->rectSize();
  const float pad = axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
  if (std::abs(at(size, axis) - (contentSize + pad)) < 1e-4f) return;
  at(size, axis) = contentSize + pad;
  o->setRectSize(size);
}

void LayoutGroup::layoutLine(std::vector<Object*>& kids, int axis) {
  const int n = int(kids.size());
  const bool controlMain = axis == 0 ? controlChildWidth : controlChildHeight;
  const bool controlCross = axis == 0 ? controlChildHeight : controlChildWidth;
  Rect r = object()->localRect();
  float areaW = r.w - paddingLeft - paddingRight, areaH = r.h - paddingTop - paddingBottom;
  const float areaMain = axis == 0 ? areaW : areaH;
  // Gaps come off before dividing: 320 units, spacing 10 and three children give (320 - 20) / 3 =
  // 100.
  const float shared = n > 0 ? (areaMain - spacing * float(n - 1)) / float(n) : 0;
  float total = 0;
  for (Object* k : kids) total += controlMain ? shared : (axis == 0 ? k->rectSize().x : k->rectSize().y);
  total += n > 1 ? spacing * float(n - 1) : 0;
  // With no children total is 0, so the object shrinks to its padding. The rectangle is read again
  // because resizing can change its origin as well as its size.
  if (fitContent && n >= 0) {
    fit(axis, total);
    r = object()->localRect();
    areaW = r.w - paddingLeft - paddingRight, areaH = r.h - paddingTop - paddingBottom;
  }
  const float ax = anchorX(childAlignment), ay = anchorY(childAlignment);
  const float left = r.x + paddingLeft, bottom = r.y + paddingBottom, top = r.y + r.h - paddingTop;
  // Main axis cursor: x grows rightwards, or y falls from the top.
  float cursor = axis == 0 ? left + (areaW - total) * ax : top - (areaH - total) * (1 - ay);
  for (Object* k : kids) {
    Vec2 s = k->rectSize();
    if (axis == 0) {
      if (controlMain) s.x = shared;
      if (controlCross) s.y = areaH;
      k->setRectSize(s);  // no-op when unchanged
      place(k, {cursor, bottom + (areaH - s.y) * ay, s.x, s.y});
      cursor += s.x + spacing;
    } else {
      if (controlMain) s.y = shared;
      if (controlCross) s.x = areaW;
      // The cursor marks the child's top edge here, while the rectangle starts at its bottom,
      // hence the subtraction.
      place(k, {left + (areaW - s.x) * ax, cursor - s.y, s.x, s.y});
      cursor -= s.y + spacing;
    }
  }
}

void LayoutGroup::layoutGrid(std::vector<Object*>& kids) {
  const int n = int(kids.size());
  Rect r = object()->localRect();
  const float areaW = r.w - paddingLeft - paddingRight;
  // Flexible adds one gap to the width because n cells need n - 1 gaps: width 320, cells 100 and
  // gap 10 give 330 / 110 = 3 columns. FixedRowCount is an upper limit: 4 children in 3 rows take
  // 2 columns and fill 2 rows.
  int cols = 1;
  if (constraint == GridConstraint::FixedColumnCount) cols = std::max(1, constraintCount);
  else if (constraint == GridConstraint::FixedRowCount) cols = std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
  else cols = std::max(1, int(std::floor((areaW + gridSpacing.x + 0.001f) / (cellSize.x + gridSpacing.x))));
  // Alignment uses the columns really filled, so two children in a five-column grid are centred as
  // a pair.
  const int usedCols = std::max(1, std::min(cols, n));
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  const float blockW = usedCols * cellSize.x + (usedCols - 1) * gridSpacing.x;
  const float blockH = rows > 0 ? rows * cellSize.y + (rows - 1) * gridSpacing.y : 0;
  if (fitContent) {
    if (constraint == GridConstraint::FixedColumnCount) fit(0, cols * cellSize.x + (cols - 1) * gridSpacing.x);
    fit(1, blockH);
    r = object()->localRect();
  }
  const float aw = r.w - paddingLeft - paddingRight, ah = r.h - paddingTop - paddingBottom;
  const float x0 = r.x + paddingLeft + (aw - blockW) * anchorX(childAlignment);
  const float y0 = r.y + r.h - paddingTop - (ah - blockH) * (1 - anchorY(childAlignment));
  for (int i = 0; i < n; ++i) {
    const int col = i % cols, row = i / cols;
    const float x = x0 + col * (cellSize.x + gridSpacing.x);
    const float y = y0 - row * (cellSize.y + gridSpacing.y) - cellSize.y;
    place(kids[i], {x, y, cellSize.x, cellSize.y});
  }
}

}  // namespace eng
