/*
 * Recursion carries Back down the tree, and a true from any depth returns straight up through
 * every caller, ending the search.
 */
#include "game/ui/back_key.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"

bool BackKey::OnBack() {
  if (eng::Button* b = button.get(); b && b->object()->activeInHierarchy()) b->click();
  return true;
}

bool PressBack(eng::Object* root) {
  if (!root || !root->activeInHierarchy()) return false;
  // Testing before lowering lets the unsigned index stop at 0.
  for (std::size_t i = root->childCount(); i-- > 0;)
    if (PressBack(root->child(i))) return true;
  // The component list is copied: a receiver may close (destroy) its own object.
  const std::vector<eng::Component*> components = root->components();
  for (eng::Component* c : components)
    if (auto* receiver = dynamic_cast<BackReceiver*>(c); receiver && c->isActiveAndEnabled() && receiver->OnBack())
      return true;
  return false;
}
