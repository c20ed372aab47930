/*
 * Ties each interface component class to the string by which templates refer to it.
 */
#include "game/ui/ui_components.hpp"

#include "eng/core/registry.hpp"
#include "game/presentation/tween_ui.hpp"
#include "game/presentation/tween_util.hpp"
#include "game/ui/back_key.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/nested_scroll_tool.hpp"
#include "game/ui/safe_area.hpp"
#include "game/ui/sce_layer.hpp"
#include "game/ui/table_view.hpp"
#include "game/ui/tip_layer.hpp"
#include "game/ui/tips_ui.hpp"
#include "game/ui/toast.hpp"
#include "game/ui/wnd_layer.hpp"

// This has to run before a template naming one of these components is built, and a new interface
// component needs its own line here. The strings are written apart from the types: a class can be
// renamed in C++ while its string stays, but changing a string means changing the templates that
// use it.
void registerGameUiComponents() {
  eng::registerComponent<BaseUI>("BaseUI");
  eng::registerComponent<SceLayer>("SceLayer");
  eng::registerComponent<WndLayer>("WndLayer");
  eng::registerComponent<TipLayer>("TipLayer");
  eng::registerComponent<Toast>("Toast");
  eng::registerComponent<ToastItem>("ToastItem");
  eng::registerComponent<TipsUI>("TipsUI");
  eng::registerComponent<Item_Tip>("Item_Tip");
  eng::registerComponent<TableView>("TableView");
  eng::registerComponent<NestedScrollTool>("NestedScrollTool");
  eng::registerComponent<SafeArea>("SafeArea");
  eng::registerComponent<BackKey>("BackKey");
  eng::registerComponent<TweenUtil>("TweenUtil");
  eng::registerComponent<TweenUI>("TweenUI");
  eng::registerComponent<TweenUI_ScoreText>("TweenUI_ScoreText");
}
