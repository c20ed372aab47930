// Templates: JSON object trees (files "*.tpl.json" in packs) turned into live objects, and
// deep copies of live trees. The JSON form is documented in TEMPLATES.md beside this file:
//
//   {"name": "Panel", "active": true, "pos": [0, 0], "scale": [1, 1], "rot": 0,
//    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [200, 80]},
//    "components": [{"type": "Image", "enabled": true, "sprite": "common/panel", "color": "#ffffffff"}],
//    "children": [ ... ]}
//
// Every key is optional. "pos" is the anchored position (equal to the local position
// under a centre-pivot parent with the default anchors). Components are created by their
// registered type name and their listed fields set; references ("target": "Frame/Icon")
// are child paths from the template root, resolved after the whole tree is built, so
// every copy's references point into that copy. awake()/onEnable() run after all fields
// and references are set (Scene::WakeBatch).
//
// Errors never abort: an unknown component type, an unknown field, a value of the wrong
// shape or a reference that names no object is logged as a warning naming the object path
// and skipped; the rest of the tree is built.
// Not supported: nested template references (a template inside a template by name),
// overrides, references to objects outside the tree.
#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Object;

// Builds the tree under `parent` (null: a root). Returns null (and logs) when `tree` is not a JSON object.
Object* instantiate(const nlohmann::json& tree, Object* parent = nullptr);
// Parses then builds; `source` names the text in messages ("gamepad/GamePad.tpl.json").
Object* instantiateText(std::string_view jsonText, Object* parent, std::string_view source);
// Deep copy of a live tree: names, activity, transforms, rectangles, components through
// their field tables (types not in the registry are skipped with a warning), and
// references into the source tree remapped to the copy. Destroyed parts are not copied.
Object* clone(const Object& source, Object* parent = nullptr, bool worldPositionStays = false);

}  // namespace eng
