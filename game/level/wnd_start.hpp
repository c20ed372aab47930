// WndStart: the level start panel, window "wndstart". It shows the level's title, the
// stars already earned there, the level's goals (pictures and counts) and its moves,
// offers the pre-level boosters (its PropCtrl) and has a play and a close button. The
// goals and moves are those of the map the level will be played on when that is known
// now (its stored map, else the level itself within the authored set); a level that
// will draw a random map at its start shows no goals and "?" moves.
//
//   UIManager::instance().LoadUI("wndstart", Dat_UI_Param(std::any(Start_Param{12, 2})));
//   WndStart::StartLevel(12);   // what play does; the automation's start_level calls it
//
// Close (sound 1), and Back, empty the booster selection and close the panel. Play closes the
// lobby scene and the panel, then raises OnClickLevel and StartNewGame(level): the
// booster selection is left for the level's goal preview to apply.
// Opening the panel without a Start_Param is a caller error: it is logged and the panel
// shows nothing.
// Button objects: "btn_Play", "btn_Close" (stable names for scripts).
#pragma once
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/ui/base_ui.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng
class Item_Goal;

// The panel's opening parameter, carried as the window parameter's objectValue.
struct Start_Param {
  int level = 0;  // the level to start, 1-based
  int count = 0;  // stars already earned on it, 0..3
};

class WndStart : public BaseUI {
 public:
  eng::Weak<eng::Button> btn_Play, btn_Close;
  eng::Weak<eng::Text> txt_level, txt_moves;
  std::vector<eng::Weak<Item_Goal>> goals;  // goal slots, in order; those past the level's goals hide
  std::vector<eng::Weak<eng::Object>> stars;  // lit star pictures, in order
  Start_Param levelParam;

  static void describe(eng::FieldList<WndStart>& f);

  void OnInitData(const Dat_UI_Param* param) override;
  void OnInitView() override;
  void ShowLevel(int level);   // "LEVEL 12"
  void ShowStars(int count);   // lights stars 0..count-1; the others keep the layout's state
  void ShowGoals(int level);   // the level's goals and moves
  void Close();
  void StartGame();
  bool OnBack() override { Close(); return true; }

  static void StartLevel(int level);
};
