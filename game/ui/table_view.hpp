// TableView: a recycling vertical list on a scroll view. The content is as tall as all
// rows together, but only the rows in view (plus _cacheNum spare) exist as objects: they
// are copied from the row template once, in Init, parked when they scroll out and filled
// again through onRender when they come into view.
//
//   table->Init(levelRows, [this](int row, TableCell& cell, int uid) { FillRow(row, cell); });
//   table->SetData(newCount);      // resize, back to the top
//   table->RefreshCur();           // re-render the rows on show, nothing moves
//
// Geometry (canvas units, y down from the content's top): row i sits at anchored y
// -(i x (_itemH + _offsetItemH)) - padding.x - _itemH x (1 - template pivot y). Content
// height = rows x (_itemH + _offsetItemH) - _offsetItemH + padding.x + padding.y.
// _maxItemNum = ceil(view height / (_itemH + _offsetItemH)) + _cacheNum.
// Scrolling calls onRender once per row that enters the shown range [_startId, _endId).
// A drag longer than half a row reports its vertical delta to onScrollFinish on every
// further drag event of that drag. Each time the list is enabled it nudges its content by
// 1 unit 0.02 s later, so the scroll view lays the rows out for the present position.
// Rows left over after a re-layout (fewer rows than before) are hidden.
// Scrolling allocates nothing once the rows exist.
// Not supported: horizontal lists, rows of different heights, changing _itemH after Init.
#pragma once
#include <functional>
#include <utility>
#include <memory>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/pointer_events.hpp"
#include "game/ui/table_cell.hpp"

namespace eng {
class ScrollRect;
}

class TableView : public eng::Component, public eng::BeginDragHandler, public eng::DragHandler, public eng::EndDragHandler {
 public:
  using OnRender = std::function<void(int row, TableCell& cell, int objUid)>;
  using OnScrollFinish = std::function<void(float delta)>;

  // Set on the template.
  eng::Weak<eng::ScrollRect> scrollRect;
  eng::Weak<eng::Object> _itemBase;  // the row template
  eng::Vec2 padding;                 // x: space above the first row, y: below the last
  float _itemH = 100;                // row height
  float _offsetItemH = 0;            // gap between rows
  bool isLast = false;               // re-laid rows go last among their siblings (else first)

  // Derived state.
  eng::Weak<eng::Object> rectContent;
  std::vector<std::pair<int, TableCell*>> _items;  // shown: (data index, cell), few entries
  std::vector<TableCell*> _cacheItems;  // parked
  OnRender onRender;
  OnScrollFinish onScrollFinish;
  float _itemtotalH = 0, _itemCenterOffset = 0, _totalLen = 0;
  int _cacheNum = 2, _maxItemNum = 0;
  int _dataLen = 0, _startId = 0, _cachedStartIdx = 0, _endId = 0;
  float distance = 0;
  float offsety = 0;
  std::vector<int> _removeList;

  static void describe(eng::FieldList<TableView>& f);

  void Init(int dataLen, OnRender callBack);  // builds the rows; call first
  void SetData(int dataLen);                  // new row count, shown from the top
  void Rrefresh(int startIdx);                // lays out again from startIdx
  void RrefreshCur() { Rrefresh(_startId); }
  void RefreshCur();                          // onRender again for every shown row
  void SetEndIdx();
  void SetHeight(float height) { _itemH = height; }  // takes effect at the next Init
  void RegOnScrollCB(OnScrollFinish cb) { onScrollFinish = std::move(cb); }
  void OnScroll(eng::Vec2 offset);            // the scroll view moved

  void onBeginDrag(eng::PointerEventData& e) override { distance = 0; }
  void onDrag(eng::PointerEventData& e) override;
  void onEndDrag(eng::PointerEventData& e) override { distance = 0; }

  int CellCount() const { return int(cells_.size()); }
  TableCell* Shown(int row) const;  // the cell showing data index `row`, or null

 protected:
  void onEnable() override;
  void onDestroy() override;

 private:
  void Refresh();
  TableCell* AddOneItem(int index);  // null when no cell is parked
  void Reorder(TableCell& cell);
  int FirstVisible() const;

  std::vector<std::unique_ptr<TableCell>> cells_;
  eng::Weak<eng::ScrollRect> listening_;
  int scrollListener_ = 0;
};
