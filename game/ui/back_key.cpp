#include "game/ui/back_key.hpp"

#include <algorithm>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/canvas.hpp"

bool BackKey::OnBack() {
  if (eng::Button* b = button.get(); b && b->object()->activeInHierarchy()) b->click();
  return true;
}

namespace {

bool DrawsOwnTurn(const eng::Object* o) {
  const eng::Canvas* c = o->getComponent<eng::Canvas>();
  return c && c->isActiveAndEnabled();
}

// One drawing turn, last drawn first; a nested canvas is drawn in its own turn, so it is
// offered Back in that turn instead.
bool OfferBack(eng::Object* o, const eng::Object* turn) {
  if (!o->activeInHierarchy() || (o != turn && DrawsOwnTurn(o))) return false;
  for (std::size_t i = o->childCount(); i-- > 0;)
    if (OfferBack(o->child(i), turn)) return true;
  // The component list is copied: a receiver may close (destroy) its own object.
  const std::vector<eng::Component*> components = o->components();
  for (eng::Component* c : components)
    if (auto* receiver = dynamic_cast<BackReceiver*>(c); receiver && c->isActiveAndEnabled() && receiver->OnBack())
      return true;
  return false;
}

}  // namespace

// Canvases are drawn in ascending sortingOrder (ties in the order they were enabled), so
// the walk takes them the other way round; what no canvas under `root` draws comes last.
bool PressBack(eng::Object* root) {
  if (!root || !root->activeInHierarchy()) return false;
  std::vector<eng::Canvas*> turns;
  for (eng::Canvas* c : eng::Canvas::all())
    if (c->object() == root || c->object()->isChildOf(root)) turns.push_back(c);
  std::stable_sort(turns.begin(), turns.end(),
                   [](const eng::Canvas* a, const eng::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (auto it = turns.rbegin(); it != turns.rend(); ++it)
    if (OfferBack((*it)->object(), (*it)->object())) return true;
  return !DrawsOwnTurn(root) && OfferBack(root, root);
}
