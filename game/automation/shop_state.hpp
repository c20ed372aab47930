// The shop shelves in the "ui" dump, under "shop": "page" (the lobby's shop page, while
// the lobby is the scene) and "window" (the shop window "shopdialog", while it is open).
// A shelf is {"offers": [...], "more": the "more" tile shows}; each offer, in shelf order:
//   "id" (the shop row), "object" (its tap name, "ShopItem_<id>"; its buy button is
//   "ShopItem_<id>/btnBuy"), "kind" ("big" / "small"), "shown", "price" (as shown, "$0.99"),
//   "title" (a big tile's, else ""), "contents" (the entries shown: [{"icon", "num"}]).
#pragma once
#include <nlohmann/json.hpp>

#include "game/automation/script_runner.hpp"

class SceLayer;
class WndLayer;

// Null when neither shelf exists.
Json ShopShelvesJson(const SceLayer& scene, const WndLayer& windows);
