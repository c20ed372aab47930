/*
 * Keeps one process-wide paused flag, created on first use, and signals listeners only on changes.
 */
#include "eng/ui/application.hpp"

namespace eng {

void Application::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  onPause.invoke(paused);
}

Application& application() {
  static Application app;
  return app;
}

}  // namespace eng
