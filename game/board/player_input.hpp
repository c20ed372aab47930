// PlayerInput: the pointer component on the transparent rectangle over the board. It
// turns presses and drags into path changes in TileManager and hands the lifted finger to
// TileManager::PlayerFingerRelease.
//
// The cell under the finger comes from the finger's place on the board's grid, never from
// the tiles' pictures: a press takes the cell's whole square, a drag a disc around each
// cell centre, so turning across a corner touches none of the corner's cells until the
// finger is nearer the next cell's centre (link_rules.hpp). A drag that leaves the tail
// more than one cell behind without selecting what it is over (a fast drag, or a drag over
// a gap) takes one step from the tail towards the pointer per drag event (see
// link_rules.hpp for the direction classes).
// Leaving the rectangle for 2 s drops the path; coming back in time keeps it.
// GC_PlayerInputState(bool) shows or hides the rectangle (a booster waiting for its target).
// Presses and drags are ignored while TileManager blocks input, while the level holds the
// board (a revive's moves on their way) and after the level has ended.
//
// Template fields: "raycaster" (the board canvas's Raycaster; the nearest canvas above is
// used when it is not set; a tap is passed to what it hits). Distances are in board units
// (a cell is 96.6).
// Not supported: several fingers drawing at once (the first press owns the path).
#pragma once
#include <optional>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/timer.hpp"
#include "eng/ui/pointer_events.hpp"
#include "eng/ui/raycaster.hpp"
#include "game/board/board_types.hpp"


class PlayerInput : public eng::Component,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler,
                    public eng::PointerClickHandler,
                    public eng::BeginDragHandler,
                    public eng::DragHandler,
                    public eng::EndDragHandler,
                    public eng::PointerEnterHandler,
                    public eng::PointerExitHandler {
 public:
  static constexpr float kHalfCell = 48.3f;   // moving this far from the tail cancels a pending shortening
  static constexpr float kCell = 96.6f;       // beyond this the drag steps over gaps
  static constexpr float kLeaveSeconds = 2.0f;

  eng::Weak<eng::Raycaster> raycaster;

  void onPointerDown(eng::PointerEventData& e) override;
  void onPointerUp(eng::PointerEventData& e) override;
  void onPointerClick(eng::PointerEventData& e) override;
  void onBeginDrag(eng::PointerEventData&) override {}
  void onDrag(eng::PointerEventData& e) override;
  void onEndDrag(eng::PointerEventData& e) override;
  void onPointerEnter(eng::PointerEventData& e) override;
  void onPointerExit(eng::PointerEventData& e) override;

  void SetInputState(bool isEnable);  // GC_PlayerInputState
  // The first object hit at the pointer that is not this rectangle, or null.
  eng::Object* GetFirstRayCastObj(const eng::PointerEventData& e);
  eng::Object* PressedObject() const { return m_prePointerObj.get(); }
  bool LeaveTimerPending() const { return m_inputDispose.active(); }

  static void describe(eng::FieldList<PlayerInput>& f) { f.field("raycaster", &PlayerInput::raycaster); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool Ignored() const;  // input blocked or the level over
  eng::Raycaster* Caster();
  static eng::Object* TileObjectAt(CellPos cell);  // null for a wall, a hole or no tile

  eng::Weak<eng::Object> m_prePointerObj;
  eng::Subscription m_inputDispose;
  std::vector<eng::RaycastResult> m_hits;
};

// Registers the board's components with the template registry (PlayerInput).
void registerBoardComponents();
