// Registers the level screens' component types with the template registry.
#pragma once
void registerLevelComponents();
