// The sections of "dump": what the runner reads of the game's state, under field names
// that are part of the automation contract (README, "Automation interface").
//
//   board  "tiles" (9 rows of 7 codes, top row first; codes in board_state.hpp),
//          "overlays" (9 rows of 7 overlay codes), "selected" ([[x, y], ...]), "blocked"
//   level  "level", "map", "step", "score", "star", "goals", "isOver", "isCanRevive", "stats"
//   ui     "scene" (identifier or null), "windows" (open window identifiers, bottom to
//          top), "active" (the top window, else the scene, else null), "panels", "guide"
//          (stage, step, overlay, mask, caption, holes [[l, b, r, t]], bubble, finger,
//          fingerCycling, fingerAt, link),
//          "award" (the chest award window on top: "slots" [{name, count}] as shown,
//          "buttons" {open, collect, adCollect}), "shop" (the shop shelves on show: shop_state.hpp)
//   data   "player", "items", "levels", "settings", "rank": the records exactly as saved;
//          "chests": "starMeter" (stars on the meter now), "starsToFly" (earned, still to
//          fly into it in the lobby), "starChests" (waiting to open), "levelChestIdx"
// A field the game cannot provide yet is left out and named in `missing`; the answer is
// then ok:false with the reasons, and still carries the fields that could be read.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/automation/script_runner.hpp"

struct DumpSection {
  Json fields = Json::object();
  std::vector<std::string> missing;  // reasons, e.g. "overlays not available yet"
};

DumpSection DumpBoard();
DumpSection DumpLevel();
DumpSection DumpUi();
DumpSection DumpData();
