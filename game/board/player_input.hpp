// PlayerInput: the pointer component on the transparent rectangle over the board. It
// turns presses and drags into path changes in TileManager and hands the lifted finger to
// TileManager::PlayerFingerRelease.
//
// Tiles are found by the name of the topmost object under the pointer that is not this
// rectangle ("3_4"). A drag that leaves the tail more than one cell behind without
// selecting what it is over (a fast drag, or a drag over a gap) takes one step from the
// tail towards the pointer per drag event (see link_rules.hpp for the direction classes).
// Leaving the rectangle for 2 s drops the path; coming back in time keeps it.
// GC_PlayerInputState(bool) shows or hides the rectangle (a booster waiting for its target).
// Presses and drags are ignored while TileManager blocks input, while the level holds the
// board (a revive's moves on their way) and after the level has ended.
//
// Template fields: "raycaster" (the board canvas's Raycaster; the nearest canvas above is
// used when it is not set). Distances are in the rectangle's local units (a cell is 96.6).
// Not supported: several fingers drawing at once (the first press owns the path).
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/timer.hpp"
#include "eng/ui/pointer_events.hpp"
#include "eng/ui/raycaster.hpp"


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

  eng::Weak<eng::Object> m_prePointerObj;
  eng::Subscription m_inputDispose;
  std::vector<eng::RaycastResult> m_hits;
};

// Registers the board's components with the template registry (PlayerInput).
void registerBoardComponents();
