// A script runner on a bare scene: one canvas with a ray-caster, a SceneHost (its own
// input queue and event system) and helpers to run lines and read the answers.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/pointer_events.hpp"
#include "eng/ui/raycaster.hpp"
#include "game/automation/script_host.hpp"
#include "game/automation/script_runner.hpp"

namespace automation_test {

// Writes "down Name", "drag Name", ... for the pointer events it receives.
class PointerLog : public eng::Component,
                   public eng::PointerDownHandler,
                   public eng::PointerUpHandler,
                   public eng::PointerClickHandler,
                   public eng::DragHandler {
 public:
  explicit PointerLog(std::vector<std::string>* log) : log_(log) {}
  void onPointerDown(eng::PointerEventData&) override { note("down"); }
  void onPointerUp(eng::PointerEventData&) override { note("up"); }
  void onPointerClick(eng::PointerEventData&) override { note("click"); }
  void onDrag(eng::PointerEventData&) override { note("drag"); }

 private:
  void note(const char* what) { log_->push_back(std::string(what) + " " + object()->name()); }
  std::vector<std::string>* log_;
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::scene().clear();
    canvas = eng::Object::create("Canvas");
    canvas->setRectSize({1024, 1820});
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::Raycaster>();
    host = std::make_unique<SceneHost>();
    runner = std::make_unique<ScriptRunner>(*host);
  }
  void TearDown() override {
    runner.reset();
    host.reset();
    eng::scene().clear();
  }

  // A child of `parent` (the canvas when null) with an image, centred at `pos`.
  eng::Object* Box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::Object* parent = nullptr) {
    eng::Object* o = eng::Object::create(name, parent ? parent : canvas);
    o->setRectSize(size);
    o->setAnchoredPosition(pos);
    o->addComponent<eng::Image>();
    return o;
  }
  Json Line(const std::string& text) { return runner->ExecuteLine(text); }
  static std::string Error(const Json& answer) { return answer.value("error", std::string()); }

  eng::Object* canvas = nullptr;
  std::unique_ptr<SceneHost> host;
  std::unique_ptr<ScriptRunner> runner;
};

}  // namespace automation_test
