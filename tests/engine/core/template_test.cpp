// Templates from JSON and clones of live trees: fields, references remapped per copy,
// errors logged and skipped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "eng/core/log.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/template.hpp"
#include "scene_fixture.hpp"

using eng::Object;
using eng::Weak;
using nlohmann::json;

namespace {

// Templates give the shape as its number, so 2 in the JSON means Star.
enum class Shape { Round = 0, Square = 1, Star = 2 };

// Covers the kinds of plain field a template can set. The flag sawFieldsInAwake is left out of
// describe, so it reports only what awake found.
struct Badge : eng::Component {
  std::string sprite;
  eng::Color color;
  int count = 0;
  float speed = 1;
  bool glow = false;
  eng::Vec2 offset;
  Shape shape = Shape::Round;
  std::vector<int> steps;
  bool sawFieldsInAwake = false;
  void awake() override { sawFieldsInAwake = !sprite.empty(); }
  static void describe(eng::FieldList<Badge>& f) {
    f.field("sprite", &Badge::sprite).field("color", &Badge::color).field("count", &Badge::count);
    f.field("speed", &Badge::speed).field("glow", &Badge::glow).field("offset", &Badge::offset);
    f.field("shape", &Badge::shape).field("steps", &Badge::steps);
  }
};

// Holds the three forms of reference: to an object, to a component and to a list of objects.
// seenInAwake records whether the component reference was already resolved when awake ran.
struct Linker : eng::Component {
  Weak<Object> target;
  Weak<Badge> badge;
  std::vector<Weak<Object>> list;
  Badge* seenInAwake = nullptr;
  void awake() override { seenInAwake = badge.get(); }
  static void describe(eng::FieldList<Linker>& f) {
    f.field("target", &Linker::target).field("badge", &Linker::badge).field("list", &Linker::list);
  }
};

// The inherit call brings in the fields of Badge; without it only extra would be described, and
// the copied sprite in the clone test would be lost.
struct FancyBadge : Badge {
  int extra = 0;
  static void describe(eng::FieldList<FancyBadge>& f) { f.inherit<Badge>().field("extra", &FancyBadge::extra); }
};

// Deliberately not registered in SetUp, so that cloning meets a type it cannot copy.
struct Unlisted : eng::Component {};

class Templates : public coretest::SceneTest {
 protected:
  void SetUp() override {
    // The registered names are what "type" in a template refers to, so they have to be known
    // before a test builds one.
    SceneTest::SetUp();
    eng::registerComponent<Badge>("Badge");
    eng::registerComponent<Linker>("Linker");
    eng::registerComponent<FancyBadge>("FancyBadge");
  }
};

// The Linker comes before the children it points to, so its paths can only be resolved once the
// tree exists. The path "." is Panel itself. The badge path names the Icon object, but the field
// receives the Badge component on it.
const char* kPanel = R"({
  "name": "Panel", "pos": [10, 20], "scale": [2, 2], "rot": 0,
  "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [200, 80]},
  "components": [{"type": "Linker", "target": "Frame/Icon", "badge": "Frame/Icon", "list": [".", "Frame"]}],
  "children": [
    {"name": "Frame", "active": false, "children": [
      {"name": "Icon", "components": [
        {"type": "Badge", "sprite": "common/star", "color": "#ff000080", "count": 3, "speed": 2.5,
         "glow": true, "offset": [1, -1], "shape": 2, "steps": [1, 2, 3]}]}]}]
})";

TEST_F(Templates, BuildsTreeFieldsAndReferences) {
  eng::log::LogCapture logs;
  Object* canvas = Object::create("Canvas");
  canvas->setSizeDelta({1024, 1820});
  Object* panel = eng::instantiateText(kPanel, canvas, "test/Panel.tpl.json");
  ASSERT_NE(panel, nullptr);
  // The message reads front() only if the check fails, and then there is at least one entry.
  EXPECT_TRUE(logs.entries().empty()) << logs.entries().front().text;
  EXPECT_EQ(panel->localPosition(), (eng::Vec2{10, 20}));
  // The size comes from the template, not from the 1024 by 1820 canvas.
  EXPECT_EQ(panel->rectSize(), (eng::Vec2{200, 80}));
  EXPECT_EQ(panel->localScale(), (eng::Vec2{2, 2}));
  Object* icon = panel->find("Frame/Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(panel->find("Frame")->activeSelf());
  Badge* b = icon->getComponent<Badge>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->sprite, "common/star");
  // The last two hex digits are the alpha: 80 is 128.
  EXPECT_EQ(b->color, eng::Color::rgba8(255, 0, 0, 128));
  EXPECT_EQ(b->count, 3);
  EXPECT_EQ(b->speed, 2.5f);
  EXPECT_TRUE(b->glow);
  EXPECT_EQ(b->offset, (eng::Vec2{1, -1}));
  EXPECT_EQ(b->shape, Shape::Star);
  EXPECT_EQ(b->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(b->sawFieldsInAwake) << "awake runs after the fields are set, even on an inactive object";
  Linker* l = panel->getComponent<Linker>();
  EXPECT_EQ(l->target.get(), icon);
  EXPECT_EQ(l->badge.get(), b);
  EXPECT_EQ(l->seenInAwake, b) << "references are resolved before awake";
  ASSERT_EQ(l->list.size(), 2u);
  EXPECT_EQ(l->list[0].get(), panel);
  EXPECT_EQ(l->list[1].get(), panel->find("Frame"));
}

// Both copies come from one parsed tree. If resolved references were shared between them, b would
// point at the icon of a.
TEST_F(Templates, EachCopyReferencesItself) {
  json tree = json::parse(kPanel);
  Object* a = eng::instantiate(tree);
  Object* b = eng::instantiate(tree);
  EXPECT_EQ(a->getComponent<Linker>()->target.get(), a->find("Frame/Icon"));
  EXPECT_EQ(b->getComponent<Linker>()->target.get(), b->find("Frame/Icon"));
}

// Faults inside a tree are warnings that name the object by its path, such as A/B, and the object
// is still built. A document that cannot be read as a whole is an error and gives null.
TEST_F(Templates, ErrorsAreLoggedWithPathAndSkipped) {
  struct Case {
    const char* name;
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"unknown type", R"({"name":"A","components":[{"type":"Nope"}],"children":[{"name":"B"}]})",
       "template t: A: unknown component type \"Nope\""},
      {"unknown field", R"({"name":"A","children":[{"name":"B","components":[{"type":"Badge","sprit":"x"}]}]})",
       "template t: A/B: unknown field \"sprit\" of Badge"},
      {"bad value", R"({"name":"A","components":[{"type":"Badge","count":"three"}]})",
       "template t: A: bad value for field \"count\" of Badge"},
      {"bad colour", R"({"name":"A","components":[{"type":"Badge","color":"#12"}]})",
       "template t: A: bad value for field \"color\" of Badge"},
      {"dangling reference", R"({"name":"A","components":[{"type":"Linker","target":"Missing/Child"}]})",
       "template t: A: reference \"Missing/Child\" names no object in the template"},
      {"unknown key", R"({"name":"A","position":[1,2]})", "template t: A: unknown key \"position\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture per case, so a message logged by an earlier case cannot satisfy this one.
    eng::log::LogCapture logs;
    Object* o = eng::instantiateText(c.json, nullptr, "t");
    ASSERT_NE(o, nullptr) << "the rest of the tree is still built";
    EXPECT_TRUE(logs.contains(eng::log::Level::Warning, c.message)) << (logs.entries().empty() ? "" : logs.entries()[0].text);
  }
  eng::log::LogCapture logs;
  EXPECT_EQ(eng::instantiateText("[1, 2", nullptr, "broken.tpl.json"), nullptr);
  EXPECT_TRUE(logs.contains(eng::log::Level::Error, "template broken.tpl.json: not a JSON object"));
  // Well-formed JSON, but 200 arrays inside the object make 201 levels. It is reported with the
  // same message as broken text.
  const std::string deep = "{\"name\":\"A\",\"tag\":" + std::string(200, '[') + std::string(200, ']') + "}";
  EXPECT_EQ(eng::instantiateText(deep, nullptr, "deep.tpl.json"), nullptr) << "nested beyond the bound";
  EXPECT_TRUE(logs.contains(eng::log::Level::Error, "template deep.tpl.json: not a JSON object"));
}

TEST_F(Templates, CloneCopiesLiveTreeAndRemapsReferences) {
  Object* outside = Object::create("Outside");
  Object* src = eng::instantiateText(kPanel, nullptr, "t");
  src->setLocalRotation(30);
  src->find("Frame/Icon")->getComponent<Badge>()->count = 42;  // live change, copied
  Linker* srcLink = src->getComponent<Linker>();
  srcLink->list.push_back(outside->weak());
  Object::create("dying", src);
  // No sweep follows in this test, so the destroyed child is still in the source's child list when
  // the clone is made and has to be skipped there.
  Object::destroy(src->find("dying"));
  Object* fancyHolder = Object::create("Fancy", src);
  FancyBadge* fancy = fancyHolder->addComponent<FancyBadge>();
  fancy->extra = 7;
  fancy->sprite = "inherited";
  fancyHolder->addComponent<Unlisted>();

  // Starts after the source is built, so the count at the end covers only what cloning logs.
  eng::log::LogCapture logs;
  Object* copy = eng::clone(*src, nullptr, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, src);
  EXPECT_EQ(copy->localRotation(), 30);
  // Frame and Fancy; the source itself still counts three.
  EXPECT_EQ(copy->childCount(), 2u) << "destroyed children are not copied";
  Object* icon = copy->find("Frame/Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getComponent<Badge>()->count, 42);
  Linker* l = copy->getComponent<Linker>();
  EXPECT_EQ(l->target.get(), icon) << "points into the copy, not the source";
  EXPECT_EQ(l->badge.get(), icon->getComponent<Badge>());
  // Two entries from the template plus the outside object pushed onto the live list.
  ASSERT_EQ(l->list.size(), 3u);
  EXPECT_EQ(l->list[0].get(), copy);
  EXPECT_EQ(l->list[2].get(), outside) << "references outside the tree are kept";
  FancyBadge* fancyCopy = copy->find("Fancy")->getComponent<FancyBadge>();
  ASSERT_NE(fancyCopy, nullptr);
  EXPECT_EQ(fancyCopy->extra, 7);
  EXPECT_EQ(fancyCopy->sprite, "inherited");
  EXPECT_EQ(copy->find("Fancy")->getComponent<Unlisted>(), nullptr);
  EXPECT_EQ(logs.entries().size(), 1u) << "one warning for the unregistered type";
}

// The source sits at 100 + 5 = 105 on both axes. Under b, at (-50, 0) with scale 2, keeping that
// place takes a local position of (77.5, 52.5). Without the flag the local (5, 5) is copied
// unchanged and the clone appears elsewhere in the world.
TEST_F(Templates, CloneKeepsWorldPositionWhenAsked) {
  Object* a = Object::create("a");
  a->setLocalPosition({100, 100});
  Object* src = Object::create("src", a);
  src->setLocalPosition({5, 5});
  Object* b = Object::create("b");
  b->setLocalPosition({-50, 0});
  b->setLocalScale({2, 2});
  Object* stays = eng::clone(*src, b, true);
  Object* local = eng::clone(*src, b, false);
  // A tolerance is used because the position passes through the parent's scale and back.
  EXPECT_NEAR(stays->position().x, 105, 1e-3f);
  EXPECT_NEAR(stays->position().y, 105, 1e-3f);
  EXPECT_EQ(local->localPosition(), (eng::Vec2{5, 5}));
}

TEST(ColorField, ParsesHexAndArrays) {
  eng::Color c;
  EXPECT_TRUE(eng::detail::parseColor("#FF8000", c));
  // Six digits leave the alpha at 255, and the array of three numbers below likewise gets an alpha
  // of 1.
  EXPECT_EQ(c, eng::Color::rgba8(255, 128, 0, 255));
  EXPECT_TRUE(eng::detail::readJson(json::parse("[0.5, 0.25, 1]"), c));
  EXPECT_EQ(c, (eng::Color{0.5f, 0.25f, 1, 1}));
  // In turn: no leading hash, four digits, a digit that is not hex, and ten digits.
  for (const char* bad : {"ff8000", "#ff80", "#gg8000", "#ff800012aa"}) EXPECT_FALSE(eng::detail::parseColor(bad, c)) << bad;
}

}  // namespace
