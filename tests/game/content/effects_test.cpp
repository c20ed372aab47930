// The effect templates of pack "effect", as built into the packs folder: each one exists,
// builds without a warning, names only assets that exist, never takes pointer rays, leaves
// its root to the effect manager, is over within the time it is shown, and starts again
// from its first pose every time it is re-activated out of the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/platform/packs.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/graphic.hpp"
#include "eng/ui/line_renderer.hpp"
#include "game/app/game_components.hpp"
#include "game/support/scene_fixture.hpp"

namespace {

struct EffectCase {
  const char* name;
  float shownFor;  // seconds the game shows it; 0 = flies or stays until the caller hides it
};

// Every effect the game names, with the time it is usually shown for.
const EffectCase kEffects[] = {
    {"game_light_common_2", 1}, {"game_honor_good", 1},      {"game_honor_awesome", 1},
    {"game_honor_amazing", 1},  {"game_light_horizon", 1},   {"game_light_vertical", 1},
    {"game_light_boom", 1},     {"light_buff_magic", 0},     {"game_light_common", 1},
    {"E_Boost_Star_p", 1},      {"E_Rocket_E1_p", 0},        {"E_Rocket_E2_p", 1},
    {"game_prop_1", 1},         {"game_prop_2", 0},          {"game_prop_3", 1},
    {"game_prop_4", 1},         {"game_light_box", 1},       {"game_light_rainbow", 1},
    {"E_Basket_P_E_p", 1},      {"E_Pop_E_p", 1},            {"E_Honey_E_p", 1},
    {"light_star_magic", 0},    {"E_Chest_Open", 0},         {"E_Package_Open", 0},
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

std::vector<EffectCase> OneShot() {
  std::vector<EffectCase> out;
  for (const EffectCase& c : kEffects)
    if (c.shownFor > 0) out.push_back(c);
  return out;
}

constexpr float kInvisible = 0.02f;  // alpha (or area scale) below which nothing shows

// What a re-activated effect must reproduce: every object's transform and activity and
// every graphic's colour, in tree order.
struct PoseEntry {
  std::string path;
  bool active;
  eng::Vec2 pos, scale;
  float rot;
  std::vector<eng::Color> colors;
};

void Record(const eng::Object* o, std::vector<PoseEntry>& out) {
  PoseEntry e{o->path(), o->activeSelf(), o->localPosition(), o->localScale(), o->localRotation(), {}};
  for (const eng::Component* c : o->components())
    if (auto* g = dynamic_cast<const eng::Graphic*>(c)) e.colors.push_back(g->color);
  out.push_back(std::move(e));
  for (std::size_t i = 0; i < o->childCount(); ++i) Record(o->child(i), out);
}

std::vector<PoseEntry> Pose(const eng::Object* root) {
  std::vector<PoseEntry> out;
  Record(root, out);
  return out;
}

// Paths of the parts still drawn: active, not shrunk to nothing, alpha (times the groups'
// alpha) above kInvisible; live particles count as drawn.
void Visible(const eng::Object* o, float alpha, std::vector<std::string>& out) {
  if (!o->activeSelf()) return;
  if (auto* g = o->getComponent<eng::CanvasGroup>()) alpha *= g->alpha;
  const eng::Vec2 s = o->worldScale();
  const bool shrunk = std::fabs(s.x * s.y) < kInvisible;
  for (const eng::Component* c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<const eng::Graphic*>(c); g && !shrunk && g->color.a * alpha > kInvisible)
      out.push_back(o->path());
    if (auto* p = dynamic_cast<const eng::ParticleBurst*>(c); p && alpha > kInvisible && p->aliveCount() > 0)
      out.push_back(o->path() + " (particles)");
  }
  for (std::size_t i = 0; i < o->childCount(); ++i) Visible(o->child(i), alpha, out);
}

template <class T>
std::vector<T*> AllOf(eng::Object* o) {
  std::vector<T*> out;
  for (eng::Component* c : o->components())
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  for (std::size_t i = 0; i < o->childCount(); ++i)
    for (T* t : AllOf<T>(o->child(i))) out.push_back(t);
  return out;
}

// Every "sprite" and "font" value anywhere in a template, as "pack/name".
void AssetNames(const nlohmann::json& j, std::vector<std::pair<std::string, eng::AssetKind>>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.value().is_string() && (it.key() == "sprite" || it.key() == "font"))
        out.emplace_back(it.value().get<std::string>(),
                         it.key() == "font" ? eng::AssetKind::Font : eng::AssetKind::Sprite);
      else AssetNames(it.value(), out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) AssetNames(v, out);
  }
}

class EffectTemplates : public SceneTest, public ::testing::WithParamInterface<EffectCase> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    registerGameComponents();
    store.setRoot(LINKFALL_PACK_DIR);
    ASSERT_TRUE(store.mount("effect")) << "pack \"effect\" is not built under " << LINKFALL_PACK_DIR;
    canvas = eng::Object::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    board = eng::Object::create("Board", canvas);
    board->setRectSize({7 * 96.6f, 9 * 96.6f});
  }
  std::string Text() const { return store.read("effect", GetParam().name, eng::AssetKind::Template).value_or(""); }
  eng::Object* Build() {
    const std::string text = Text();
    return text.empty() ? nullptr : eng::instantiateText(text, board, GetParam().name);
  }
  eng::PackStore store;
  eng::Object* canvas = nullptr;
  eng::Object* board = nullptr;
};

TEST_P(EffectTemplates, ExistsAndBuildsWithoutWarnings) {
  ASSERT_TRUE(store.has("effect", GetParam().name, eng::AssetKind::Template));
  eng::log::LogCapture log;
  eng::Object* fx = Build();
  ASSERT_NE(fx, nullptr);
  Step(120);
  for (const auto& e : log.entries()) ADD_FAILURE() << "logged: " << e.text;
  EXPECT_EQ(fx->name(), GetParam().name) << "the pool files effects by their root's name";
}

TEST_P(EffectTemplates, NamesOnlyAssetsThatExist) {
  std::vector<std::pair<std::string, eng::AssetKind>> names;
  AssetNames(nlohmann::json::parse(Text()), names);
  for (const auto& [full, kind] : names) {
    const auto slash = full.find('/');
    ASSERT_NE(slash, std::string::npos) << full << " is not \"pack/name\"";
    const std::string pack = full.substr(0, slash);
    ASSERT_TRUE(store.mounted(pack) || store.mount(pack)) << "no pack " << pack;
    EXPECT_TRUE(store.has(pack, full.substr(slash + 1), kind)) << "missing " << full;
  }
}

TEST_P(EffectTemplates, NeverTakesPointerRays) {
  eng::Object* fx = Build();
  ASSERT_NE(fx, nullptr);
  for (eng::Graphic* g : AllOf<eng::Graphic>(fx))
    EXPECT_FALSE(g->raycastTarget) << g->object()->path() << " would swallow drags on the board";
}

TEST_P(EffectTemplates, LeavesItsRootWhereTheManagerPutIt) {
  eng::Object* fx = Build();
  ASSERT_NE(fx, nullptr);
  fx->setLocalPosition({120, -80});
  fx->setLocalRotation(30);
  Step(90);
  EXPECT_EQ(fx->localPosition().x, 120);
  EXPECT_EQ(fx->localPosition().y, -80);
  EXPECT_EQ(fx->localRotation(), 30) << "rockets are turned to their heading through the root";
  EXPECT_EQ(fx->localScale().x, 1);
}

// Effects the manager hides after a fixed time must have faded out by then, or they vanish
// mid-flash; flights and chests are hidden by their callers.
class OneShotEffect : public EffectTemplates {};

TEST_P(OneShotEffect, IsOverWithinItsShowTime) {
  eng::Object* fx = Build();
  ASSERT_NE(fx, nullptr);
  Step(int(std::lround(GetParam().shownFor * 60)));
  std::vector<std::string> left;
  Visible(fx, 1, left);
  for (const std::string& p : left) ADD_FAILURE() << p << " still shows when the effect is hidden";
}

TEST_P(EffectTemplates, ReactivationRestartsFromTheFirstPose) {
  eng::Object* fx = Build();
  ASSERT_NE(fx, nullptr);
  const std::vector<PoseEntry> first = Pose(fx);
  Step(120);
  // The chest window drives its effect through these triggers before it is closed.
  for (const char* trigger : {"Open", "Get"})
    for (eng::Animator* anim : AllOf<eng::Animator>(fx))
      if (anim->hasClip(trigger)) anim->setTrigger(trigger), Step(150);
  fx->setActive(false);
  Step(3);
  fx->setActive(true);

  const std::vector<PoseEntry> again = Pose(fx);
  ASSERT_EQ(again.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    const PoseEntry &a = first[i], &b = again[i];
    EXPECT_EQ(a.active, b.active) << a.path;
    EXPECT_NEAR(a.pos.x, b.pos.x, 1e-3) << a.path;
    EXPECT_NEAR(a.pos.y, b.pos.y, 1e-3) << a.path;
    EXPECT_NEAR(a.scale.x, b.scale.x, 1e-4) << a.path;
    EXPECT_NEAR(a.scale.y, b.scale.y, 1e-4) << a.path;
    EXPECT_NEAR(a.rot, b.rot, 1e-3) << a.path;
    EXPECT_EQ(a.colors, b.colors) << a.path;
  }
  for (eng::Animator* anim : AllOf<eng::Animator>(fx)) {
    EXPECT_TRUE(anim->isPlaying()) << anim->object()->path();
    EXPECT_EQ(anim->time(), 0) << anim->object()->path();
    EXPECT_EQ(anim->currentClip(), anim->defaultClip);
  }
  for (eng::ParticleBurst* p : AllOf<eng::ParticleBurst>(fx))
    if (p->object()->activeInHierarchy()) {
      EXPECT_EQ(p->aliveCount(), p->count) << p->object()->path();
    }
  for (eng::TrailRenderer* t : AllOf<eng::TrailRenderer>(fx))
    EXPECT_EQ(t->pointCount(), 0) << t->object()->path() << " would draw a streak from its last place";
}

std::string CaseName(const ::testing::TestParamInfo<EffectCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Pack, EffectTemplates, ::testing::ValuesIn(kEffects), CaseName);
INSTANTIATE_TEST_SUITE_P(Pack, OneShotEffect, ::testing::ValuesIn(OneShot()), CaseName);

}  // namespace
