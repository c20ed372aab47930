/*
 * Turns pointer presses and clicks into visual feedback, click events and exclusive toggling.
 * Press, release, disable and interactable changes all funnel into applyFeedback, which works out
 * tint or scale afresh from the current state. Objects shrunk by a press are also recorded in one
 * list shared by all widgets, so hit tests can look up the factor by object. An enabled toggle is
 * listed in its group, and switching it on makes the group clear the others before its own
 * listeners run.
 */
#include "eng/ui/button.hpp"

#include <algorithm>

#include "eng/core/object.hpp"
#include "eng/ui/canvas.hpp"

namespace eng {

namespace {

struct PressScaled {
  const Object* object;
  float scale;
};

// Usually empty, at most one entry per finger: the walk of every ray-cast looks here.
std::vector<PressScaled>& pressScaledList() {
  static std::vector<PressScaled> l;
  return l;
}

void forgetPressScale(const Object* o) {
  std::erase_if(pressScaledList(), [o](const PressScaled& p) { return p.object == o; });
}

}  // namespace

// ---- Selectable ----

float Selectable::pressScaledAt(const Object* o) {
  for (const PressScaled& p : pressScaledList())
    if (p.object == o) return p.scale;
  return 1;
}

void Selectable::describe(FieldList<Selectable>& f) {
  f.field("interactable", &Selectable::interactable)
      .field("transition", &Selectable::transition)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("pressedColor", &Selectable::pressedColor)
      .field("disabledColor", &Selectable::disabledColor)
      .field("pressedScale", &Selectable::pressedScale);
}

void Selectable::awake() {
  if (!targetGraphic) targetGraphic = object()->getComponent<Graphic>();
  lastInteractable_ = !isInteractable();  // forces the first feedback update
}

bool Selectable::isInteractable() const { return interactable && CanvasGroup::allowsInteraction(object()); }

bool Selectable::groupsAllow() const {
  // The walk up the ancestors is repeated only when the generation moved, which keeps the
  // per-frame check in update cheap. Presses and clicks use isInteractable instead, which always
  // walks.
  if (groupGeneration_ != CanvasGroup::interactionGeneration()) {
    groupGeneration_ = CanvasGroup::interactionGeneration();
    groupsAllow_ = CanvasGroup::allowsInteraction(object());
  }
  return groupsAllow_;
}

void Selectable::setInteractable(bool on) {
  interactable = on;
  applyFeedback();
}

Graphic* Selectable::graphic() const { return targetGraphic.get(); }

void Selectable::onPointerDown(PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  applyFeedback();
}

void Selectable::onPointerUp(PointerEventData&) {
  pressed_ = false;
  applyFeedback();
}

void Selectable::onDisable() {
  // A release may not reach a disabled widget, so the press is dropped here; applyFeedback then
  // puts back the rest scale.
  pressed_ = false;
  applyFeedback();
}

void Selectable::onDestroy() {
  // Entries are keyed by raw pointer, so one left behind could match a later object at the same
  // address.
  if (scaled_) forgetPressScale(object());
  scaled_ = false;
}

void Selectable::update(float) {
  // A CanvasGroup above may change interactable at any time; only the tint shows it.
  if (transition != ButtonTransition::ColorTint || !targetGraphic) return;
  if ((interactable && groupsAllow()) != lastInteractable_) applyFeedback();
}

void Selectable::applyFeedback() {
  const bool usable = isInteractable();
  lastInteractable_ = usable;
  if (Graphic* g = graphic(); g && transition == ButtonTransition::ColorTint)
    g->setTint(!usable ? disabledColor : pressed_ ? pressedColor : Color::white());
  if (transition == ButtonTransition::Scale) {
    const bool want = pressed_ && usable && isActiveAndEnabled();
    // scaled_ makes repeated calls harmless: with a rest scale of 1 and pressedScale 0.9 the
    // object goes to 0.9 once, not on to 0.81. Release restores the saved value, so no rounding
    // builds up.
    if (want && !scaled_) {
      restScale_ = object()->localScale();
      object()->setLocalScale(restScale_ * pressedScale);
      scaled_ = true;
      // A factor of zero cannot be undone by a hit test, so it is not listed and pressScaledAt
      // answers 1.
      if (pressedScale > 0) pressScaledList().push_back({object(), pressedScale});
    } else if (!want && scaled_) {
      object()->setLocalScale(restScale_);
      scaled_ = false;
      forgetPressScale(object());
    }
  }
}

// ---- Button ----

void Button::onPointerClick(PointerEventData&) { click(); }

void Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

// ---- Toggle ----

void Toggle::describe(FieldList<Toggle>& f) {
  f.inherit<Selectable>().field("isOn", &Toggle::isOn_).field("graphic", &Toggle::checkmark).field("group", &Toggle::group);
}

void Toggle::awake() {
  Selectable::awake();
  showCheckmark();
}

void Toggle::onEnable() {
  if (ToggleGroup* g = group.get()) {
    registered_ = g;
    g->add(this);
    // Joining while on clears the other members silently; setGroup does the same but notifies
    // their listeners.
    if (isOn_) g->notifyToggleOn(this, false);
  }
}

void Toggle::onDisable() {
  Selectable::onDisable();
  // Leaves the group actually joined, since the public group field may have been reassigned
  // meanwhile.
  if (ToggleGroup* g = registered_.get()) g->remove(this);
  registered_.reset();
}

void Toggle::setGroup(ToggleGroup* g) {
  if (ToggleGroup* old = registered_.get()) old->remove(this);
  registered_.reset();
  group = g;
  if (g && isActiveAndEnabled()) {
    registered_ = g;
    g->add(this);
    if (isOn_) g->notifyToggleOn(this, true);
  }
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = registered_.get();
  if (!on && g && !g->allowSwitchOff && isActiveAndEnabled() && g->firstActiveToggle() == this) {
    // the last one on in a group that needs one: refuse, unless another turns on instead
    bool other = false;
    for (Toggle* t : g->toggles()) other = other || (t != this && t->isOn_);
    if (!other) return;
  }
  // The flag is set before the group is told, so listeners of the toggles being cleared already
  // see this one on. With A on and B switched on, the order is A's false, then B's true.
  isOn_ = on;
  if (on && g) g->notifyToggleOn(this, notify);
  showCheckmark();
  if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::showCheckmark() {
  if (Graphic* c = checkmark.get()) c->setTint({1, 1, 1, isOn_ ? 1.f : 0.f});
}

void Toggle::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

// ---- ToggleGroup ----

void ToggleGroup::add(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::onDestroy() { toggles_.clear(); }

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* t = toggles_[i];
    if (t == on || !t->isOn_) continue;
    // Written directly rather than through set, whose refusal to leave a group empty must not
    // apply here.
    t->isOn_ = false;
    t->showCheckmark();
    if (notify) t->onValueChanged.invoke(false);
  }
}

bool ToggleGroup::anyTogglesOn() const { return firstActiveToggle() != nullptr; }

Toggle* ToggleGroup::firstActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn_ && t->isActiveAndEnabled()) return t;
  return nullptr;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // Lifted for the loop, otherwise set would refuse to switch off the last toggle that is on.
  allowSwitchOff = true;
  for (Toggle* t : toggles_) t->set(false, notify);
  allowSwitchOff = keep;
}

}  // namespace eng
