/*
 * Binds the two language widget classes to the names the registry knows.
 */
#include "game/config/config_components.hpp"

#include "eng/core/registry.hpp"
#include "game/config/language_widgets.hpp"

void registerConfigComponents() {
  eng::registerComponent<LanguageText>("LanguageText");
  eng::registerComponent<LanguageImage>("LanguageImage");
}
