// The component type registry: a type name -> a factory and a table of fields, so that
// templates can name component types and set their fields from JSON, and clone() can
// copy components. Only listed fields are copied by clone(); everything else starts at
// its constructor's value (Unity's serialised-fields rule).
//
//   struct Spinner : eng::Component {
//     float speed = 90; eng::Weak<eng::Object> target;
//     static void describe(eng::FieldList<Spinner>& f) { f.field("speed", &Spinner::speed).field("target", &Spinner::target); }
//   };
//   eng::registerComponent<Spinner>("Spinner");   // in the library's registerXxxComponents()
//
// Registration is explicit: each library offers one function (registerUiComponents(),
// registerGameComponents(), ...) that the app calls at start-up, because static
// initialisers in static libraries are dropped by the linker. Registering a name again
// replaces the entry (harmless when a function runs twice).
//
// Field types: bool, int, float, std::string, Vec2 ([x, y]), Color ("#rrggbb",
// "#rrggbbaa" or [r, g, b, a] with 0..1 floats), enums (as integers), std::vector of any
// of these, Weak<Object> and Weak<T> for a component T (a child path relative to the
// template root, "" or "." for the root itself; the first T on that object), and vectors
// of references. A derived type lists its base's fields with f.inherit<Base>().
// Not supported: nested records, maps, references to objects outside the template,
// choosing between two components of one type on the same object.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "eng/core/function.hpp"
#include "eng/core/math.hpp"
#include "eng/core/object.hpp"

namespace eng {

// Remaps references while cloning: objects and components of the source tree to their
// copies; anything outside the source tree maps to itself.
class RefMap {
 public:
  virtual Tracked* map(Tracked* source) const = 0;

 protected:
  ~RefMap() = default;
};

// Context while a template sets fields: references are collected and resolved once the
// whole tree exists; problems are reported with the object's path.
class FieldReader {
 public:
  virtual void reference(const nlohmann::json& path, Function<void(Object*)> assign) = 0;
  virtual void problem(std::string_view message) = 0;

 protected:
  ~FieldReader() = default;
};

namespace detail {
// JSON readers for the plain field types; false when the value has the wrong shape.
bool readJson(const nlohmann::json& j, bool& out);
bool readJson(const nlohmann::json& j, int& out);
bool readJson(const nlohmann::json& j, float& out);
bool readJson(const nlohmann::json& j, std::string& out);
bool readJson(const nlohmann::json& j, Vec2& out);
bool readJson(const nlohmann::json& j, Color& out);
bool jsonIsArray(const nlohmann::json& j);
std::size_t jsonSize(const nlohmann::json& j);
const nlohmann::json& jsonAt(const nlohmann::json& j, std::size_t i);
bool parseColor(std::string_view text, Color& out);  // "#rrggbb" or "#rrggbbaa"
}  // namespace detail

template <class V>
struct FieldCodec {
  static bool read(V& out, const nlohmann::json& j, FieldReader&) {
    if constexpr (std::is_enum_v<V>) {
      int i = 0;
      if (!detail::readJson(j, i)) return false;
      out = static_cast<V>(i);
      return true;
    } else {
      return detail::readJson(j, out);
    }
  }
  static void copy(const V& src, V& dst, const RefMap&) { dst = src; }
};

template <class T>
struct FieldCodec<Weak<T>> {
  static bool read(Weak<T>& out, const nlohmann::json& j, FieldReader& reader) {
    Weak<T>* field = &out;
    reader.reference(j, [field](Object* target) { *field = lookup(target); });
    return true;
  }
  static void copy(const Weak<T>& src, Weak<T>& dst, const RefMap& map) {
    T* s = src.get();
    dst = s ? Weak<T>(static_cast<T*>(map.map(s))) : Weak<T>();
  }
  static Weak<T> lookup(Object* target) {
    if (!target) return {};
    if constexpr (std::is_same_v<T, Object>) return Weak<T>(target);
    else return Weak<T>(target->getComponent<T>());
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static bool read(std::vector<V>& out, const nlohmann::json& j, FieldReader& reader) {
    if (!detail::jsonIsArray(j)) return false;
    out.assign(detail::jsonSize(j), V{});  // sized first: references keep element addresses
    for (std::size_t i = 0; i < out.size(); ++i)
      if (!FieldCodec<V>::read(out[i], detail::jsonAt(j, i), reader)) return false;
    return true;
  }
  static void copy(const std::vector<V>& src, std::vector<V>& dst, const RefMap& map) {
    dst.assign(src.size(), V{});
    for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<V>::copy(src[i], dst[i], map);
  }
};

struct FieldEntry {
  std::string name;
  Function<bool(Component&, const nlohmann::json&, FieldReader&)> read;
  Function<void(const Component& source, Component& copy, const RefMap&)> copy;
};

template <class T>
class FieldList {
 public:
  template <class V, class C>
  FieldList& field(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field(): the member must belong to the type or one of its bases");
    FieldEntry e;
    e.name = name;
    e.read = [member](Component& c, const nlohmann::json& j, FieldReader& r) {
      return FieldCodec<V>::read(static_cast<T&>(c).*member, j, r);
    };
    e.copy = [member](const Component& s, Component& d, const RefMap& m) {
      FieldCodec<V>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, m);
    };
    entries_.push_back(std::move(e));
    return *this;
  }
  template <class Base>
  FieldList& inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    FieldList<Base> base;
    Base::describe(base);
    for (FieldEntry& e : base.entries()) entries_.push_back(std::move(e));
    return *this;
  }
  std::vector<FieldEntry>& entries() { return entries_; }

 private:
  std::vector<FieldEntry> entries_;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  Component* (*create)() = nullptr;
  std::vector<FieldEntry> fields;
  const FieldEntry* field(std::string_view fieldName) const;  // null when not listed
};

class ComponentRegistry {
 public:
  template <class T>
  void add(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "registered components need a default constructor");
    ComponentType t;
    t.name = std::move(name);
    t.type = typeid(T);
    t.create = []() -> Component* { return new T(); };
    if constexpr (requires(FieldList<T>& f) { T::describe(f); }) {
      FieldList<T> list;
      T::describe(list);
      t.fields = std::move(list.entries());
    }
    put(std::move(t));
  }
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  const ComponentType* typeOf(const Component& c) const { return find(std::type_index(typeid(c))); }

 private:
  void put(ComponentType type);
  std::vector<std::unique_ptr<ComponentType>> types_;
};

ComponentRegistry& registry();

template <class T>
void registerComponent(std::string name) { registry().add<T>(std::move(name)); }

}  // namespace eng
