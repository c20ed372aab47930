/*
 * Exercises pack loading, use counts, template copying, asynchronous reads and the logged refusals
 * of the asset manager against small packs written to a temp folder. The tests go through the
 * AssetManager singleton, whose assetControl the fixture replaces with one working on its own
 * PackStore, so mounts and storage reads can be checked on that store directly. A pack must be
 * loaded before its assets can be reached, so a test that expects an asset loads its pack first.
 * Failures are judged twice: by the empty result and by the exact text in a LogCapture.
 */
#include "game/core/asset_manager.hpp"

#include <gtest/gtest.h>

#include "eng/core/log.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/temp_dir.hpp"

namespace {

// Packs in a temp folder, on a store of their own. Names carry a prefix so that they
// never meet another test's packs in the shared file system layer.
struct AssetFixture : SceneTest {
  void SetUp() override {
    SceneTest::SetUp();
    TempDir::Write(dir.file("h5_pad/GamePad.tpl.json"), R"({"name": "GamePad", "children": [{"name": "Board"}]})");
    // A lone brace is not valid JSON, so this template is found in its pack but cannot be built, a
    // different failure from a missing name.
    TempDir::Write(dir.file("h5_pad/broken.tpl.json"), "{");
    TempDir::Write(dir.file("h5_cfg/Item.json"), "[]");
    TempDir::Write(dir.file("h5_common/sprites/tile_0.svg"), "<svg/>");
    store.setRoot(dir.str());
    AssetManager::instance().assetControl = std::make_unique<AssetControl>(store);
  }
  void TearDown() override {
    // The singleton outlives the fixture, so the control goes before the store it works on is
    // destroyed with the fixture's members.
    AssetManager::instance().assetControl.reset();
    SceneTest::TearDown();
  }
  AssetControl& control() { return *AssetManager::instance().assetControl; }
  TempDir dir;
  eng::PackStore store;
};

TEST_F(AssetFixture, CountedPackStaysUntilItsLastUserUnloads) {
  AssetManager& am = AssetManager::instance();
  ASSERT_TRUE(am.LoadAssetBundle("h5_pad"));
  ASSERT_TRUE(am.LoadAssetBundle("h5_pad"));
  EXPECT_EQ(store.readsFromStorage("h5_pad"), 1) << "a loaded pack is not read again";
  EXPECT_EQ(control().BundleRecord("h5_pad"), 2);
  // The count goes from 2 to 1 here, which keeps the pack mounted; the next unload takes it to 0
  // and unmounts it.
  am.UnLoadAssetBundle("h5_pad");
  EXPECT_TRUE(store.mounted("h5_pad"));
  am.UnLoadAssetBundle("h5_pad");
  EXPECT_FALSE(store.mounted("h5_pad"));
  EXPECT_EQ(control().GetCachedBundle("h5_pad"), nullptr);
  am.UnLoadAssetBundle("h5_pad");  // one unload too many: nothing happens
  // Had the extra unload pushed the count to -1, this load would bring it to 0 instead of 1.
  ASSERT_TRUE(am.LoadAssetBundle("h5_pad"));
  EXPECT_EQ(control().BundleRecord("h5_pad"), 1);
}

TEST_F(AssetFixture, CommonPackIsNeverUnloadedOrCounted) {
  control().RegisterCommonBunlde("h5_common");
  control().RegisterCommonBunlde("h5_common");
  EXPECT_EQ(store.readsFromStorage("h5_common"), 1);
  // One load against two unloads would unmount a counted pack; here the record stays at 0 and the
  // mount survives.
  AssetManager::instance().LoadAssetBundle("h5_common");
  AssetManager::instance().UnLoadAssetBundle("h5_common");
  AssetManager::instance().UnLoadAssetBundle("h5_common");
  EXPECT_TRUE(store.mounted("h5_common"));
  ASSERT_NE(control().GetCachedBundle("h5_common"), nullptr);
  EXPECT_TRUE(control().GetCachedBundle("h5_common")->isCommon);
  EXPECT_EQ(control().BundleRecord("h5_common"), 0);
}

TEST_F(AssetFixture, UnreadablePackIsRefusedAndNotRecorded) {
  eng::log::LogCapture log;
  EXPECT_FALSE(AssetManager::instance().LoadAssetBundle("h5_nowhere"));
  EXPECT_EQ(control().GetCachedBundle("h5_nowhere"), nullptr);
  EXPECT_EQ(control().BundleRecord("h5_nowhere"), 0);
}

struct MissingCase {
  const char* pack;
  const char* asset;
  const char* message;
};
class AssetMessages : public AssetFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AssetMessages, MissingAssetsYieldNothingAndSayWhy) {
  ASSERT_TRUE(AssetManager::instance().LoadAssetBundle("h5_cfg"));
  // Capture starts after the load, so the single entry expected below can come only from LoadText.
  eng::log::LogCapture log;
  EXPECT_FALSE(AssetManager::instance().LoadText(GetParam().pack, GetParam().asset));
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, eng::log::Level::Error);
  EXPECT_EQ(log.entries()[0].text, GetParam().message);
}

// The first case fails although h5_pad exists on disk, because only h5_cfg was loaded. The last
// gets past the pack check and names the asset before the pack.
INSTANTIATE_TEST_SUITE_P(Cases, AssetMessages,
                         ::testing::Values(MissingCase{"h5_pad", "GamePad", "对应资源包<h5_pad>没有加载"},
                                           MissingCase{"h5_cfg", "", "对应资源包<h5_cfg>没有加载"},
                                           MissingCase{"h5_cfg", "Shop", "对应资源<Shop>没有在资源包<h5_cfg>中"}));

TEST_F(AssetFixture, TemplateIsCopiedUnderItsParent) {
  AssetManager& am = AssetManager::instance();
  ASSERT_TRUE(am.LoadAssetBundle("h5_pad"));
  eng::Object* canvas = eng::Object::create("Canvas");
  eng::Object* pad = am.LoadTemplate("h5_pad", "GamePad", canvas);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->parent(), canvas);
  EXPECT_NE(pad->find("Board"), nullptr);
  eng::Object* second = am.LoadTemplate("h5_pad", "GamePad", canvas);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, pad);
  eng::Object* copy = am.InstaniateObj(pad, canvas, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "GamePad");
  // Two loads and one copy of a live object make three separate children.
  EXPECT_EQ(canvas->childCount(), 3u);
}

TEST_F(AssetFixture, TemplateFailuresAreLoggedAndYieldNothing) {
  AssetManager& am = AssetManager::instance();
  ASSERT_TRUE(am.LoadAssetBundle("h5_pad"));
  eng::Object* canvas = eng::Object::create("Canvas");
  eng::log::LogCapture log;
  EXPECT_EQ(am.LoadTemplate("h5_pad", "GamePad", nullptr), nullptr);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "实例化的预制件父节点为空!"));
  // Without clearing, the general failure message from one case could satisfy the check of the
  // next.
  log.clear();
  EXPECT_EQ(am.LoadTemplate("h5_pad", "Missing", canvas), nullptr);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "对应资源<Missing>没有在资源包<h5_pad>中"));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "加载预制件失败!"));
  log.clear();
  EXPECT_EQ(am.LoadTemplate("h5_pad", "broken", canvas), nullptr);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "加载预制件失败!"));
  EXPECT_EQ(am.InstaniateObj(canvas, nullptr, true), nullptr);
  // A failed load must not leave a partly built object under the parent.
  EXPECT_EQ(canvas->childCount(), 0u);
}

TEST_F(AssetFixture, AsyncLoadCallsBackOnTheNextFrame) {
  AssetManager& am = AssetManager::instance();
  ASSERT_TRUE(am.LoadAssetBundle("h5_cfg"));
  std::vector<std::optional<std::string>> got;
  am.LoadAssetAsync("h5_cfg", "Item", eng::AssetKind::Text, [&](std::optional<std::string> a) { got.push_back(a); });
  // The callback must not run inside the call itself, even though the pack is already loaded.
  EXPECT_TRUE(got.empty());
  Step();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::optional<std::string>("[]"));

  eng::log::LogCapture log;
  am.LoadAssetAsync("h5_pad", "GamePad", eng::AssetKind::Template, [&](std::optional<std::string> a) { got.push_back(a); });
  ASSERT_EQ(got.size(), 2u) << "an unloaded pack answers at once";
  EXPECT_FALSE(got[1]);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "对应资源包<h5_pad>没有加载"));
  am.LoadAssetAsync("h5_cfg", "Nope", eng::AssetKind::Text, [&](std::optional<std::string> a) { got.push_back(a); });
  // A successful load needs one frame, so three leave room for a late callback to show up.
  Step(3);
  EXPECT_EQ(got.size(), 2u) << "a missing asset never calls back";
}

TEST_F(AssetFixture, HasAssetChecksKindAndName) {
  ASSERT_TRUE(AssetManager::instance().LoadAssetBundle("h5_common"));
  eng::log::LogCapture log;
  EXPECT_TRUE(AssetManager::instance().HasAsset("h5_common", "tile_0", eng::AssetKind::Sprite));
  // The same name under another kind counts as missing: tile_0 exists only as a sprite.
  EXPECT_FALSE(AssetManager::instance().HasAsset("h5_common", "tile_0", eng::AssetKind::Text));
  EXPECT_TRUE(log.contains("对应资源<tile_0>没有在资源包<h5_common>中"));
}

}  // namespace
