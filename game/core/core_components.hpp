// Registers the component types of game/core with the engine's registry, so templates
// can name them: GameRoot, EventPermeate. The app calls it once
// at start-up, before it builds the first scene.
#pragma once

void registerCoreComponents();
