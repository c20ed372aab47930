// MapCell: one ground cell of the board, a copy of the template "Item_MapCell" whose
// child "img_Ground" is the cell's picture. Shown where the level has a playable cell.
#pragma once
#include "eng/core/handle.hpp"
#include "game/board/board_types.hpp"

namespace eng {
class Object;
class Image;
}  // namespace eng

class MapCell {
 public:
  explicit MapCell(eng::Object* gameObject);
  void UpdateMapCell(CellPos pos);  // stores the cell and moves the object to its centre
  void TryDestroy() {}              // cells live for the whole run
  bool IsActive() const { return m_isActive; }
  void SetIsActive(bool active);    // stores the flag and shows or hides the object
  void Show(bool show);             // shows or hides without touching the flag (the board build)
  CellPos GetCellPos() const { return m_cellPos; }
  eng::Object* Object() const { return m_object.get(); }
  eng::Image* Img() const;

 private:
  CellPos m_cellPos;
  bool m_isActive = false;
  eng::Weak<eng::Object> m_object;
  eng::Weak<eng::Image> m_img;
};
