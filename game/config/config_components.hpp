// Registers the component types of game/config with the engine's registry, so templates
// can name them: LanguageText, LanguageImage. The app calls it once at start-up, before
// it builds the first scene.
#pragma once

void registerConfigComponents();
