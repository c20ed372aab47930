// eng::Button and eng::Toggle (+ ToggleGroup): clickable widgets with listener lists.
//
//   Button* b = obj->addComponent<Button>();
//   int id = b->onClick.addListener([this] { start(); });
//   b->onClick.removeAllListeners();            // replace: remove all, then add the new one
//
// A Button clicks when the pointer goes down and comes up over it without a drag (see
// event_system.hpp); it does nothing while not interactable, or while a CanvasGroup above
// it is not interactable. Press feedback, on the targetGraphic (default: the first Graphic
// on the object): ColorTint multiplies pressedColor (disabledColor while not interactable)
// into the graphic's tint; Scale multiplies the object's local scale by pressedScale while
// pressed. Feedback is instant (no fade). A button shrunk by its press keeps the hit area
// of its rest size (the ray-caster asks pressScaledAt), so a press on its rim still clicks.
//
// A Toggle flips isOn on click and reports through onValueChanged(bool). In a ToggleGroup
// at most one toggle is on; switching one on switches the others off, and unless the group
// allows switching off, clicking the one that is on leaves it on. `graphic` (the check
// mark) is shown by alpha when on.
// Not supported: sprite-swap and animation transitions, navigation, hover colours.
#pragma once
#include <vector>

#include "eng/core/registry.hpp"
#include "eng/ui/graphic.hpp"
#include "eng/ui/pointer_events.hpp"
#include "eng/ui/ui_enums.hpp"
#include "eng/ui/ui_event.hpp"

namespace eng {

// The common part of Button and Toggle: interactable state and press feedback.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  bool interactable = true;
  ButtonTransition transition = ButtonTransition::ColorTint;
  Weak<Graphic> targetGraphic;
  Color pressedColor = Color::rgba8(200, 200, 200);
  Color disabledColor = Color::rgba8(200, 200, 200, 128);
  float pressedScale = 0.9f;

  // interactable, and no CanvasGroup above says otherwise.
  bool isInteractable() const;
  void setInteractable(bool on);
  bool isPressed() const { return pressed_; }
  // The scale a press applied to `o` (1 when none): the ray-caster undoes it for hit tests.
  static float pressScaledAt(const Object* o);

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;

  static void describe(FieldList<Selectable>& f);

 protected:
  void awake() override;
  void onDisable() override;
  void onDestroy() override;
  void update(float dt) override;
  void applyFeedback();
  Graphic* graphic() const;

 private:
  bool groupsAllow() const;  // CanvasGroup::allowsInteraction, kept until a group changes
  bool pressed_ = false;
  bool scaled_ = false;
  mutable uint32_t groupGeneration_ = 0;
  mutable bool groupsAllow_ = true;
  Vec2 restScale_{1, 1};
  bool lastInteractable_ = true;
};

class Button : public Selectable, public SubmitHandler {
 public:
  UiEvent<> onClick;
  void onPointerClick(PointerEventData& e) override;
  void onSubmit(PointerEventData& e) override { click(); }
  void click();  // as a real click would (nothing while not interactable)
  static void describe(FieldList<Button>& f) { f.inherit<Selectable>(); }
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  Weak<Graphic> checkmark;     // template field "graphic"
  Weak<ToggleGroup> group;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);                // notifies onValueChanged when it changes
  void setIsOnWithoutNotify(bool on);
  void setGroup(ToggleGroup* g);
  void onPointerClick(PointerEventData& e) override;

  static void describe(FieldList<Toggle>& f);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showCheckmark();
  bool isOn_ = false;
  Weak<ToggleGroup> registered_;  // the group this toggle is listed in while enabled
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void notifyToggleOn(Toggle* t, bool notify = true);  // switches the others off
  bool anyTogglesOn() const;
  Toggle* firstActiveToggle() const;   // the one on, or null
  void setAllTogglesOff(bool notify = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  static void describe(FieldList<ToggleGroup>& f) { f.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

 protected:
  void onDestroy() override;

 private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  std::vector<Toggle*> toggles_;
};

}  // namespace eng
