// Registers every component type the game's templates can name: the engine's widgets and
// each game area's components. Called once by GameApp::Boot (and by tests that build
// templates) before any template is instantiated; repeated calls are harmless.
#pragma once

void registerGameComponents();
