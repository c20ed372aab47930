/*
 * Shows a long list through a fixed set of cells. Init creates the cells, and each one is then
 * either in _items with its row index or parked in _cacheItems. SetData and Rrefresh park
 * everything and lay the range out again, while OnScroll exchanges only the rows that left for
 * those that entered. AddOneItem places and renders a row in both cases. Init must come first, as
 * it derives the sizes the others use.
 */
#include "game/ui/table_view.hpp"

#include <algorithm>
#include <cmath>

#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/core/timer.hpp"
#include "eng/ui/scroll_rect.hpp"

void TableView::describe(eng::FieldList<TableView>& f) {
  f.field("scrollRect", &TableView::scrollRect).field("_itemBase", &TableView::_itemBase)
      .field("padding", &TableView::padding).field("_itemH", &TableView::_itemH)
      .field("_offsetItemH", &TableView::_offsetItemH).field("isLast", &TableView::isLast);
}

// ---- set-up ----

void TableView::Init(int dataLen, OnRender callBack) {
  onRender = std::move(callBack);
  eng::ScrollRect* scroll = scrollRect.get();
  eng::Object* base = _itemBase.get();
  if (!scroll || !base) return;
  rectContent = scroll->content;
  eng::Object* content = rectContent.get();
  if (!content) return;
  const float viewH = scroll->object()->rectSize().y;
  _itemtotalH = _itemH + _offsetItemH;
  // Distance from a row's top to its pivot: height 100 and pivot y 0.5 give 50.
  _itemCenterOffset = _itemH * (1 - base->pivot().y);
  // A view of 450 with a row step of 100 gives ceil(4.5) = 5, plus 2 spare, so 7 cells.
  _maxItemNum = int(std::ceil(viewH / _itemtotalH)) + _cacheNum;
  // Both lists hold plain pointers to cells owned by cells_, so they are emptied before the cells
  // are freed.
  _items.clear();
  _cacheItems.clear();
  cells_.clear();
  _items.reserve(_maxItemNum);
  _cacheItems.reserve(_maxItemNum);
  _removeList.reserve(_maxItemNum);
  for (int uid = 0; uid < _maxItemNum; ++uid) {
    eng::Object* copy = eng::clone(*base, content);
    copy->setRectSize({base->rectSize().x, _itemH});
    copy->setActive(false);
    cells_.push_back(std::make_unique<TableCell>(uid, copy));
    _cacheItems.push_back(cells_.back().get());
  }
  // Calling Init again with the same scroll view keeps the one listener; with another view the old
  // listener is removed first.
  if (listening_.get() != scroll) {
    if (eng::ScrollRect* old = listening_.get()) old->onValueChanged.removeListener(scrollListener_);
    scrollListener_ = scroll->onValueChanged.addListener([this](eng::Vec2 offset) { OnScroll(offset); });
    listening_ = scroll;
  }
  SetData(dataLen);
}

void TableView::SetData(int dataLen) {
  _dataLen = dataLen;
  // Ten rows of 100 with gap 10 and padding 5 and 15: 1100 - 10 + 20 = 1110. The last row has no
  // gap after it.
  _totalLen = _itemtotalH * float(dataLen) - _offsetItemH + padding.x + padding.y;
  if (eng::Object* content = rectContent.get()) content->setSizeDelta({content->sizeDelta().x, _totalLen});
  _startId = _cachedStartIdx = 0;
  Refresh();
}

void TableView::Rrefresh(int startIdx) {
  _startId = std::clamp(startIdx, 0, std::max(_dataLen, 0));
  _cachedStartIdx = _startId;
  Refresh();
}

void TableView::RefreshCur() {
  if (!onRender) return;
  for (auto& [row, cell] : _items) onRender(row, *cell, cell->uid);
}

// The end is exclusive: start 6 with 7 cells and 10 rows gives min(10, 13) = 10, so rows 6 to 9
// are shown.
void TableView::SetEndIdx() { _endId = std::min(_dataLen, _startId + _maxItemNum); }

// ---- layout ----

void TableView::Refresh() {
  SetEndIdx();
  // Parking every shown cell makes onRender run for each row in the range, and a row may come back
  // on a different cell.
  for (auto& [row, cell] : _items) _cacheItems.push_back(cell);
  _items.clear();
  for (int i = _startId; i < _endId; ++i)
    if (TableCell* cell = AddOneItem(i)) Reorder(*cell);
  // Hiding waits until rows are assigned, so reused cells are not switched off and on again.
  for (TableCell* parked : _cacheItems)
    if (eng::Object* o = parked->obj.get()) o->setActive(false);
}

TableCell* TableView::Shown(int row) const {
  for (const auto& [r, cell] : _items)
    if (r == row) return cell;
  return nullptr;
}

TableCell* TableView::AddOneItem(int index) {
  if (_cacheItems.empty()) return nullptr;
  TableCell* cell = _cacheItems.front();
  _cacheItems.erase(_cacheItems.begin());
  _items.emplace_back(index, cell);
  if (eng::Object* o = cell->obj.get()) {
    o->setAnchoredPosition({0, -(_itemtotalH * float(index)) - padding.x - _itemCenterOffset});
    o->setActive(true);
  }
  if (onRender) onRender(index, *cell, cell->uid);
  return cell;
}

void TableView::Reorder(TableCell& cell) {
  eng::Object* o = cell.obj.get();
  if (!o) return;
  if (isLast) o->setAsLastSibling();
  else o->setAsFirstSibling();
}

// ---- scrolling ----

int TableView::FirstVisible() const {
  const float y = rectContent.get()->anchoredPosition().y;
  // With offset 50 and row step 100, y 240 gives floor(1.9) = 1 and y 260 gives floor(2.1) = 2.
  const int first = int(std::floor((y - _itemCenterOffset) / _itemtotalH));
  return std::clamp(first, 0, std::max(_dataLen, 0));
}

void TableView::OnScroll(eng::Vec2) {
  if (!rectContent.get()) return;
  const int first = FirstVisible();
  _startId = first;
  // Movement that keeps the same first row ends here, without rendering.
  if (first == _cachedStartIdx) return;
  _cachedStartIdx = first;
  _endId = std::min(_dataLen, first + _maxItemNum);
  // Rows are collected first because erasing from _items inside the loop over it would invalidate
  // the iteration.
  _removeList.clear();
  for (auto& [row, cell] : _items)
    if (row < _startId || row >= _endId) _removeList.push_back(row);
  for (int row : _removeList) {
    auto it = std::find_if(_items.begin(), _items.end(), [row](const auto& e) { return e.first == row; });
    TableCell* cell = it->second;
    _items.erase(it);
    _cacheItems.push_back(cell);
    if (eng::Object* o = cell->obj.get()) o->setActive(false);
  }
  // Departed cells are parked by now, ready for reuse. Rows that stayed are reordered too, so
  // sibling order keeps following the row index.
  for (int i = _startId; i < _endId; ++i) {
    TableCell* cell = Shown(i);
    if (!cell) cell = AddOneItem(i);
    if (cell) Reorder(*cell);
  }
}

void TableView::onDrag(eng::PointerEventData& e) {
  // Absolute movement adds up, so dragging 30 up and 30 down counts as 60, past the limit of 50
  // for a row of 100.
  distance += std::fabs(e.delta.y);
  if (distance > _itemH * 0.5f && onScrollFinish) onScrollFinish(e.delta.y);
}

void TableView::onEnable() {
  // The weak handle covers a list destroyed during the delay.
  eng::Weak<TableView> self(this);
  eng::after(0.02f, [self] {
    TableView* t = self.get();
    eng::Object* content = t ? t->rectContent.get() : nullptr;
    if (content) content->setAnchoredPosition(content->anchoredPosition() + eng::Vec2{0, 1});
  }, object());
}

void TableView::onDestroy() {
  if (eng::ScrollRect* s = listening_.get()) s->onValueChanged.removeListener(scrollListener_);
}
