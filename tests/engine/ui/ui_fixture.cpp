/*
 * Builds the one-canvas scene before each test and takes it down afterwards, and gives tests a
 * quick way to add image boxes and list what lies under a point.
 */
#include "ui_fixture.hpp"

namespace eng::test {

// Tests also call this midway to start over, so it replaces every member it sets.
void UiTest::SetUp() {
  scene().clear();
  canvasObj = Object::create("Canvas");
  canvasObj->setRectSize({1024, 1820});
  canvas = canvasObj->addComponent<Canvas>();
  raycaster = canvasObj->addComponent<Raycaster>();
  events = std::make_unique<EventSystem>();
}

void UiTest::TearDown() {
  // Goes before the scene, so it doesn't outlive the objects it works on.
  events.reset();
  scene().clear();
}

Object* UiTest::box(const std::string& name, Vec2 pos, Vec2 size, Object* parent, Color color) {
  Object* o = Object::create(name, parent ? parent : canvasObj);
  o->setRectSize(size);
  o->setAnchoredPosition(pos);
  o->addComponent<Image>()->color = color;
  return o;
}

std::vector<std::string> UiTest::hitNames(Vec2 p) {
  std::vector<RaycastResult> hits;
  events->raycastAll(p, hits);
  std::vector<std::string> names;
  for (const RaycastResult& h : hits) names.push_back(h.object->name());
  return names;
}

}  // namespace eng::test
