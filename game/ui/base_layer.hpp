// BaseLayer: one of the three interface layers, a component on the scene object under
// which the layer's windows are created. The layers are driven only by UIManager.
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/registry.hpp"
#include "game/config/table_rows.hpp"
#include "game/ui/ui_types.hpp"

class BaseUI;

class BaseLayer : public eng::Component {
 public:
  virtual void Init() {}  // run when the component is created (after its template fields)
  virtual void LoadUI(const TUIConfig& config, const Dat_UI_Param* param) {}
  virtual void LoadUI(const TUIConfig& config) { LoadUI(config, nullptr); }
  virtual void RemoveUI(const TUIConfig& config) {}

 protected:
  void awake() override { Init(); }
  // Loads the row's pack, builds its template under `parent` (this object when null) and
  // returns its BaseUI. Null, logged, when the template is missing or has no BaseUI.
  BaseUI* LoadOneUI(const TUIConfig& config, eng::Object* parent = nullptr);
};
