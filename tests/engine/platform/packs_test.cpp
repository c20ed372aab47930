/*
 * Mounts small asset packs from a scratch directory and checks what PackStore finds in them by
 * pack, name and kind. The PackMount tests run twice on the same files, once as a plain folder and
 * once as a zip archive, so both forms have to give equal answers. The store starts with its root
 * set and nothing mounted; a test calls mount before it expects to read anything. The
 * PackStoreTest cases lay out their own roots, because they need two packs or two forms of one
 * pack.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "eng/core/log.hpp"
#include "eng/platform/packs.hpp"
#include "platform_fixture.hpp"

namespace fs = std::filesystem;
using eng::AssetKind;
using eng::PackStore;

namespace {

// One pack laid out as a folder: every kind, a nested folder, and a name used twice.
void writeDemoPack(const std::string& dir) {
  using eng::test::writeFile;
  writeFile(dir + "/sprites/tile_0.svg", "<svg/>");
  writeFile(dir + "/sprites/ui/panel.png", "png-bytes");
  writeFile(dir + "/configs/Level1.json", "{\"level\":1}");
  // Both suffixes come off: the asset is looked up as WndStart of kind Template, not as
  // WndStart.tpl of kind Text.
  writeFile(dir + "/windows/WndStart.tpl.json", "{\"name\":\"WndStart\"}");
  writeFile(dir + "/fonts/Main.ttf", "font-bytes");
  writeFile(dir + "/sounds/click.wav", "wav-bytes");
  // The two contents differ so that a read shows which of the files was kept.
  writeFile(dir + "/a/dup.json", "first");
  writeFile(dir + "/b/dup.json", "second");
  writeFile(dir + "/notes.md", "not an asset");
}

enum class Form { Folder, Zip };

// tmp is declared before store, so the store is destroyed first and the directory it reads from is
// removed after it.
class PackMount : public eng::test::PlatformTest, public ::testing::WithParamInterface<Form> {
 protected:
  void SetUp() override {
    const std::string root = tmp / "packs";
    fs::create_directories(root);
    if (GetParam() == Form::Folder) {
      writeDemoPack(root + "/demo");
    } else {
      // The source folder stays outside the root. A folder named demo beside demo.zip would win
      // over the archive, and the Zip runs would then test the folder again.
      writeDemoPack(tmp / "src");
      ASSERT_TRUE(eng::test::zipFolder(tmp / "src", root + "/demo.zip"));
    }
    store.setRoot(root);
  }
  eng::test::TempDir tmp;
  PackStore store;
};

TEST_P(PackMount, FindsEveryKindByNameInAnySubFolder) {
  ASSERT_TRUE(store.mount("demo"));
  struct Case {
    const char* name;
    AssetKind kind;
    const char* path;
    const char* bytes;
  } cases[] = {
      {"tile_0", AssetKind::Sprite, "sprites/tile_0.svg", "<svg/>"},
      {"panel", AssetKind::Sprite, "sprites/ui/panel.png", "png-bytes"},
      {"Level1", AssetKind::Text, "configs/Level1.json", "{\"level\":1}"},
      {"WndStart", AssetKind::Template, "windows/WndStart.tpl.json", "{\"name\":\"WndStart\"}"},
      {"Main", AssetKind::Font, "fonts/Main.ttf", "font-bytes"},
      {"click", AssetKind::Audio, "sounds/click.wav", "wav-bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(store.has("demo", c.name, c.kind));
    // Paths are relative to the pack, with forward slashes, in either form.
    EXPECT_EQ(store.pathOf("demo", c.name, c.kind), c.path);
    EXPECT_EQ(store.read("demo", c.name, c.kind).value_or("<none>"), c.bytes);
  }
}

TEST_P(PackMount, KindsAreSeparateNamespaces) {
  ASSERT_TRUE(store.mount("demo"));
  EXPECT_FALSE(store.has("demo", "Level1", AssetKind::Sprite));
  EXPECT_FALSE(store.has("demo", "WndStart", AssetKind::Text));  // a template is not a table
  EXPECT_FALSE(store.has("demo", "notes", AssetKind::Text));     // unknown extension
  // The list is sorted by name, not by path: sprites/tile_0.svg comes before sprites/ui/panel.png,
  // yet panel is listed first.
  EXPECT_EQ(store.list("demo", AssetKind::Sprite), (std::vector<std::string>{"panel", "tile_0"}));
  // Upper case sorts before lower case, and dup appears once although two files carry the name.
  EXPECT_EQ(store.list("demo", AssetKind::Text), (std::vector<std::string>{"Level1", "dup"}));
}

TEST_P(PackMount, DuplicateNameKeepsFirstInPathOrderAndWarns) {
  // The capture has to exist before mount, since the duplicate is reported while mounting.
  eng::log::LogCapture log;
  ASSERT_TRUE(store.mount("demo"));
  EXPECT_EQ(store.read("demo", "dup", AssetKind::Text).value_or(""), "first");
  EXPECT_TRUE(log.contains(eng::log::Level::Warning, "pack demo: b/dup.json has the same name as a/dup.json; using the first"));
}

TEST_P(PackMount, ReadsStorageOncePerMount) {
  EXPECT_EQ(store.readsFromStorage("demo"), 0);
  ASSERT_TRUE(store.mount("demo"));
  ASSERT_TRUE(store.mount("demo"));
  // Mounting a mounted pack again succeeds without another read. The count also survives unmount:
  // it goes 0, 1, 1 and then 2 after the remount.
  EXPECT_EQ(store.readsFromStorage("demo"), 1);
  store.unmount("demo");
  EXPECT_FALSE(store.mounted("demo"));
  EXPECT_FALSE(store.read("demo", "Level1", AssetKind::Text));
  ASSERT_TRUE(store.mount("demo"));
  EXPECT_EQ(store.readsFromStorage("demo"), 2);
  EXPECT_TRUE(store.read("demo", "Level1", AssetKind::Text));
}

TEST_P(PackMount, MissingAssetsAndPacks) {
  eng::log::LogCapture log;
  ASSERT_TRUE(store.mount("demo"));
  EXPECT_FALSE(store.read("demo", "Level99", AssetKind::Text));
  EXPECT_EQ(store.pathOf("demo", "Level99", AssetKind::Text), "");
  EXPECT_FALSE(store.read("other", "Level1", AssetKind::Text));  // not mounted
  EXPECT_FALSE(store.mount("other"));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "pack other not found in " + store.root()));
  // A mount that finds no pack does not count as a read.
  EXPECT_EQ(store.readsFromStorage("other"), 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, PackMount, ::testing::Values(Form::Folder, Form::Zip),
                         [](const auto& info) { return info.param == Form::Folder ? "Folder" : "Zip"; });

class PackStoreTest : public eng::test::PlatformTest {};

TEST_F(PackStoreTest, FolderWinsOverArchiveOfTheSameName) {
  eng::test::TempDir tmp;
  eng::test::writeFile(tmp / "packs/demo/configs/which.json", "folder");
  eng::test::writeFile(tmp / "src/configs/which.json", "zip");
  // Writing packs/demo/configs above has already created the packs directory that the archive goes
  // into.
  ASSERT_TRUE(eng::test::zipFolder(tmp / "src", tmp / "packs/demo.zip"));
  PackStore store;
  store.setRoot(tmp / "packs");
  ASSERT_TRUE(store.mount("demo"));
  EXPECT_EQ(store.read("demo", "which", AssetKind::Text).value_or(""), "folder");
}

TEST_F(PackStoreTest, TwoPacksKeepTheirOwnAssetsOfOneName) {
  eng::test::TempDir tmp;
  eng::test::writeFile(tmp / "packs/one/x.json", "1");
  eng::test::writeFile(tmp / "packs/two/x.json", "2");
  PackStore store;
  store.setRoot(tmp / "packs");
  ASSERT_TRUE(store.mount("one"));
  ASSERT_TRUE(store.mount("two"));
  EXPECT_EQ(store.read("one", "x", AssetKind::Text).value_or(""), "1");
  EXPECT_EQ(store.read("two", "x", AssetKind::Text).value_or(""), "2");
  store.unmount("one");
  // Unmounting one pack must leave the other's asset of the same name readable.
  EXPECT_EQ(store.read("two", "x", AssetKind::Text).value_or(""), "2");
}

}  // namespace
