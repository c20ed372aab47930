/*
 * Loads the board template and hands its child nodes to the managers that draw into them, partly
 * through raised events and partly by a direct call. The standalone path runs the managers' Init
 * first, because MapManager, for one, starts listening for MM_SetCellParent there and would miss
 * an event raised earlier.
 */
#include "game/board/board_display.hpp"

#include "eng/core/object.hpp"
#include "game/core/pack_template.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_link_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/constant.hpp"
#include "game/presentation/effect_manager.hpp"

eng::Object* CreateBoardDisplay(eng::Object* parent) {
  eng::Object* board = LoadPackTemplate(Constant::BUNDLE_GAMEPAD, "BoardTest", parent);
  if (board) AnnounceBoardParents(board);
  return board;
}

eng::Object* CreateStandaloneBoard(eng::Object* parent) {
  MapManager::instance().Init();
  TileManager::instance().Init();
  TileLinkManager::instance().Init();
  SpecialTileManager::instance().Init();
  EffectManager::instance().Init();
  return CreateBoardDisplay(parent);
}

// Needs a non-null board, as it is dereferenced at once; CreateBoardDisplay checks before calling.
void AnnounceBoardParents(eng::Object* board) {
  ManagerEvent& bus = GameEvents();
  bus.NotifyEvent(ManagerEventID::MM_SetCellParent, board->find("CellParent"));
  bus.NotifyEvent(ManagerEventID::TM_SetTileParent, board->find("TileParent"));
  bus.NotifyEvent(ManagerEventID::TLM_SetEffectParent, board->find("LinkParent"));
  SpecialTileManager::instance().SetDefaultParent(board->find("SpecialTileParent"));
}
