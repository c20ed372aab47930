/*
 * Decides whether two handles name the same listener and spells out parameter lists as text, both
 * from the type records stored when a handle is made.
 */
#include "game/core/event_listener.hpp"

#include "game/core/type_name.hpp"

bool EventListener::operator==(const EventListener& o) const {
  if (owner_ != o.owner_ || kind_ != o.kind_) return false;
  // Member pointers of different classes may share a bit pattern; their types do not.
  if (kind_ == Kind::Method && *method_type_ != *o.method_type_) return false;
  // All key bytes can be compared even for a short tag or function pointer, because key_ starts
  // zeroed and the unused tail stays equal.
  return std::memcmp(key_, o.key_, kKeyBytes) == 0 && SameSignature(o);
}

bool EventListener::SameSignature(const EventListener& o) const {
  if (argc_ != o.argc_) return false;
  for (int i = 0; i < argc_; ++i)
    if (*params_[i] != *o.params_[i]) return false;
  return true;
}

std::string EventListener::SignatureText() const {
  std::string out = "(";
  for (int i = 0; i < argc_; ++i) {
    if (i) out += ", ";
    out += ReadableTypeName(*params_[i]);
  }
  return out + ")";
}
