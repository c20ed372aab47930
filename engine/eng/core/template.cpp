// Building object trees from template JSON, and deep copies of live trees.
#include "eng/core/template.hpp"

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/core/json_parse.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/scene.hpp"

namespace eng {

using nlohmann::json;

namespace {

// Builds depth first, one live object per JSON node. References are only queued in refs_ while
// building, because a path may name an object that comes later in the tree, so resolve() must run
// after the outermost build() returns.
class TemplateBuilder final : public FieldReader {
 public:
  explicit TemplateBuilder(std::string_view source) : source_(source) {}

  // The first object made becomes root_, the point every reference path starts from.
  // nlohmann::json iterates an object's keys in sorted order, so "pos" is applied before "rect"
  // and "scale" however the text orders them.
  Object* build(const json& node, Object* parent) {
    Object* o = Object::create(node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "Object", parent);
    if (!root_) root_ = o;
    here_ = o;
    for (auto it = node.begin(); it != node.end(); ++it) readKey(o, it.key(), it.value());
    if (node.contains("components")) readComponents(o, node["components"]);
    if (node.contains("children")) {
      const json& children = node["children"];
      if (!children.is_array()) problem("\"children\" must be an array");
      else
        for (const json& child : children) {
          if (child.is_object()) build(child, o);
          else problem("a child must be an object");
          // The recursive build leaves here_ on the last descendant it made. Without this reset a
          // warning about the next child would name the wrong object.
          here_ = o;
        }
    }
    return o;
  }

  // Runs once, while the caller's WakeBatch is still open, so awake() finds the references set.
  // Paths are looked up from the root and not from the holder; an empty path or "." means the root
  // itself. A path that finds nothing never reaches assign, which leaves that reference unset by
  // the template.
  void resolve() {
    for (Ref& ref : refs_) {
      Object* target = ref.path.empty() || ref.path == "." ? root_ : root_->find(ref.path);
      if (!target) {
        // Building is over by now, so here_ is pointed back at the object that held the reference
        // to make the warning name it.
        here_ = ref.holder;
        problem("reference \"" + ref.path + "\" names no object in the template");
        continue;
      }
      ref.assign(target);
    }
  }

  // Handed to field readers through the FieldReader interface. It returns nothing, so a reader
  // does not learn of a bad path; the problem is logged here, or later by resolve().
  void reference(const json& path, Function<void(Object*)> assign) override {
    if (!path.is_string()) {
      problem("a reference must be a child path string");
      return;
    }
    refs_.push_back({here_, path.get<std::string>(), std::move(assign)});
  }

  void problem(std::string_view message) override {
    log::warning("template " + std::string(source_) + ": " + (here_ ? here_->path() : std::string("?")) + ": " +
                 std::string(message));
  }

 private:
  struct Ref {
    Object* holder;
    std::string path;
    Function<void(Object*)> assign;
  };

  void readKey(Object* o, const std::string& key, const json& v) {
    Vec2 p;
    if (key == "name" || key == "components" || key == "children") return;
    if (key == "active") {
      if (v.is_boolean()) o->setActive(v.get<bool>());
      else problem("\"active\" must be true or false");
    } else if (key == "rect") {
      readRect(o, v);
    } else if (key == "pos") {
      if (detail::readJson(v, p)) o->setAnchoredPosition(p);
      else problem("\"pos\" must be [x, y]");
    } else if (key == "scale") {
      if (v.is_number()) o->setLocalScale({v.get<float>(), v.get<float>()});
      else if (detail::readJson(v, p)) o->setLocalScale(p);
      else problem("\"scale\" must be a number or [x, y]");
    } else if (key == "rot") {
      if (v.is_number()) o->setLocalRotation(v.get<float>());
      else problem("\"rot\" must be a number of degrees");
    } else {
      problem("unknown key \"" + key + "\"");
    }
  }

  // Starts from the object's current values, so a key that is left out keeps its setting: {"size":
  // [200, 80]} writes back the anchors and pivot unchanged. The setters run once, after all keys
  // are read, because both anchors go in through one call.
  void readRect(Object* o, const json& rect) {
    if (!rect.is_object()) {
      problem("\"rect\" must be an object");
      return;
    }
    Vec2 min = o->anchorMin(), max = o->anchorMax(), pivot = o->pivot(), size = o->sizeDelta();
    for (auto it = rect.begin(); it != rect.end(); ++it) {
      const std::string& k = it.key();
      Vec2* into = k == "anchorMin" ? &min : k == "anchorMax" ? &max : k == "pivot" ? &pivot : k == "size" ? &size : nullptr;
      if (!into) problem("unknown rect key \"" + k + "\"");
      else if (!detail::readJson(it.value(), *into)) problem("rect \"" + k + "\" must be [x, y]");
    }
    o->setAnchors(min, max);
    o->setPivot(pivot);
    o->setSizeDelta(size);
  }

  void readComponents(Object* o, const json& list) {
    if (!list.is_array()) {
      problem("\"components\" must be an array");
      return;
    }
    for (const json& entry : list) {
      here_ = o;
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        problem("a component needs a \"type\" name");
        continue;
      }
      std::string typeName = entry["type"].get<std::string>();
      const ComponentType* type = registry().find(typeName);
      if (!type) {
        problem("unknown component type \"" + typeName + "\"");
        continue;
      }
      // The component joins the object before its fields are read, so an entry with bad fields
      // still yields a component. The open WakeBatch holds back its awake() until the fields are
      // in.
      Component* c = o->addComponent(type->create());
      for (auto it = entry.begin(); it != entry.end(); ++it) readField(*type, *c, it.key(), it.value());
    }
  }

  // "type" and "enabled" are taken before the field table is searched, so a registered field with
  // either name could not be set from a template.
  void readField(const ComponentType& type, Component& c, const std::string& key, const json& v) {
    if (key == "type") return;
    if (key == "enabled") {
      if (v.is_boolean()) c.setEnabled(v.get<bool>());
      else problem("\"enabled\" of " + type.name + " must be true or false");
      return;
    }
    const FieldEntry* field = type.field(key);
    if (!field) problem("unknown field \"" + key + "\" of " + type.name);
    else if (!field->read(c, v, *this)) problem("bad value for field \"" + key + "\" of " + type.name);
  }

  std::string_view source_;
  Object* root_ = nullptr;
  // The object now being worked on: problem() prints its path and reference() records it as the
  // holder.
  Object* here_ = nullptr;
  std::vector<Ref> refs_;
};

// Maps each source object and component to its copy. Anything without an entry maps to itself, so
// a reference that leads out of the cloned tree keeps its target and a null reference stays null.
class CloneMap final : public RefMap {
 public:
  Tracked* map(Tracked* source) const override {
    auto it = map_.find(source);
    return it == map_.end() ? source : it->second;
  }
  void add(const Tracked* source, Tracked* copy) { map_[source] = copy; }

 private:
  std::unordered_map<const Tracked*, Tracked*> map_;
};

// Collected during the tree walk so that clone() can copy field values in a second pass.
struct CopiedComponent {
  const Component* source;
  Component* copy;
  const ComponentType* type;
};

// Copies the structure only: objects, their own settings, and new components with just the enabled
// flag set. Field values wait for clone(), since a reference may point to a part that is not in
// the map yet.
Object* copyTree(const Object& src, Object* parent, CloneMap& map, std::vector<CopiedComponent>& copied) {
  Object* o = Object::create(src.name(), parent);
  o->setActive(src.activeSelf());
  o->setAnchors(src.anchorMin(), src.anchorMax());
  o->setPivot(src.pivot());
  o->setSizeDelta(src.sizeDelta());
  o->setAnchoredPosition(src.anchoredPosition());
  o->setLocalScale(src.localScale());
  o->setLocalRotation(src.localRotation());
  map.add(&src, o);
  for (const Component* c : src.components()) {
    if (c->isDestroyed()) continue;
    const ComponentType* type = registry().typeOf(*c);
    if (!type) {
      log::warning("clone " + src.path() + ": component type " + typeid(*c).name() + " is not registered; skipped");
      continue;
    }
    Component* copy = o->addComponent(type->create());
    copy->setEnabled(c->enabled());
    map.add(c, copy);
    copied.push_back({c, copy, type});
  }
  for (std::size_t i = 0; i < src.childCount(); ++i)
    if (!src.child(i)->isDestroyed()) copyTree(*src.child(i), o, map, copied);
  return o;
}

}  // namespace

Object* instantiate(const json& tree, Object* parent) {
  if (!tree.is_object()) {
    log::error("template: the tree must be a JSON object");
    return nullptr;
  }
  // Declared first, so it is destroyed last: awake() runs after resolve() and after the builder is
  // gone, but before the caller receives the root. Inside an outer batch the wake waits for that
  // one to end.
  Scene::WakeBatch batch;
  TemplateBuilder builder("(json)");
  Object* root = builder.build(tree, parent);
  builder.resolve();
  return root;
}

Object* instantiateText(std::string_view jsonText, Object* parent, std::string_view source) {
  const std::optional<json> tree = parseJson(jsonText, nullptr);
  if (!tree || !tree->is_object()) {
    log::error("template " + std::string(source) + ": not a JSON object");
    return nullptr;
  }
  Scene::WakeBatch batch;
  TemplateBuilder builder(source);
  Object* root = builder.build(*tree, parent);
  builder.resolve();
  return root;
}

Object* clone(const Object& source, Object* parent, bool worldPositionStays) {
  if (source.isDestroyed()) {
    log::warning("clone " + source.path() + ": the source is destroyed");
    return nullptr;
  }
  Scene::WakeBatch batch;
  CloneMap map;
  std::vector<CopiedComponent> copied;
  Object* root = copyTree(source, parent, map, copied);
  // By now the map holds every copied part, so references between siblings work in either
  // direction whichever was copied first.
  for (const CopiedComponent& c : copied)
    for (const FieldEntry& f : c.type->fields) f.copy(*c.source, *c.copy, map);
  if (worldPositionStays) {
    // Divides out the new parent's world scale: a source at 3 under a parent at 2 gets a local
    // scale of 1.5. An axis where the parent's scale is 0 has no solution and gets 0. No parent
    // counts as scale 1 and rotation 0.
    Vec2 ps = parent ? parent->worldScale() : Vec2{1, 1}, ws = source.worldScale();
    root->setLocalScale({ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0});
    root->setLocalRotation(source.rotation() - (parent ? parent->rotation() : 0));
    root->setPosition(source.position());
  }
  return root;
}

}  // namespace eng
