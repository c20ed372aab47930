// --level-file: a listed map reads its file from disk, an unlisted one from the pack, and
// a listed file that is missing is not mistaken for "use the pack".
#include <gtest/gtest.h>

#include <fstream>

#include "game/config/level_file_overrides.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace {

TEST(LevelFileOverrides, ListedMapsReadTheirFileOthersThePack) {
  TempDir dir;
  std::ofstream(dir.file("Level12.json")) << R"({"limit":{"condition":9}})";
  SetLevelFileOverrides({{12, dir.file("Level12.json")}, {13, dir.file("absent.json")}});

  EXPECT_EQ(ReadLevelFileOverride(12), std::optional<std::string>(R"({"limit":{"condition":9}})"));
  EXPECT_EQ(ReadLevelFileOverride(11), std::nullopt) << "not listed: the pack's file";
  EXPECT_EQ(ReadLevelFileOverride(13), std::optional<std::string>("")) << "listed but unreadable: refused, no fallback";
  ASSERT_NE(LevelFileOverridePath(13), nullptr);
  EXPECT_EQ(*LevelFileOverridePath(13), dir.file("absent.json"));

  SetLevelFileOverrides({});
  EXPECT_EQ(ReadLevelFileOverride(12), std::nullopt);
}

}  // namespace
