#include "game/board/board_display.hpp"

#include "eng/core/object.hpp"
#include "game/board/board_assets.hpp"
#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/config/constant.hpp"

eng::Object* CreateBoardDisplay(eng::Object* parent) {
  eng::Object* board = LoadBoardTemplate(Constant::BUNDLE_GAMEPAD, "BoardTest", parent);
  if (board) AnnounceBoardParents(board);
  return board;
}

void AnnounceBoardParents(eng::Object* board) {
  ManagerEvent& bus = GameEvents();
  bus.NotifyEvent(ManagerEventID::MM_SetCellParent, board->find("CellParent"));
  bus.NotifyEvent(ManagerEventID::TM_SetTileParent, board->find("TileParent"));
  bus.NotifyEvent(ManagerEventID::TLM_SetEffectParent, board->find("LinkParent"));
  SpecialTileManager::instance().SetDefaultParent(board->find("SpecialTileParent"));
}
