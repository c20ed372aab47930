// Tile objects on their own: pictures by category, skills, state looks, placeholders,
// taps while a booster waits, the tutorial hooks of the press look and the line.
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/button.hpp"
#include "game/board/board_links.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/player_input.hpp"
#include "game/board/tile_pictures.hpp"

namespace board_test {
namespace {

// Pins down what tiles show and how they answer touch. The first test calls the sprite lookup
// directly; the others build a board through the fixture, act on a tile or send a press and
// release, then read scales, sprites and counters. The tween tests advance time with Step, so a
// check made before it sees the state at the start. Tiles reach the rest of the game through event
// buses and the boardLinks() callbacks, which tests replace with counters and fixed answers.
TEST(TilePictures, SpriteByCategoryTypeAndColour) {
  struct Case { TileType category; int type, colour; const char* pack; const char* name; };
  // Types 3 and 4 take the number in the name from the colour, while 32 and 45 get singleColor_2
  // and rocket_5 with colour -1, so there it comes from the type alone. Type 12 keeps the pack
  // with an empty name, and a wall leaves both empty.
  const Case cases[] = {
      {TileType::MoveAble, 4, -1, "common", "tile_4"},
      {TileType::Barrier, 0, -1, "itemicon", "prop_6"},
      {TileType::Barrier, 1, -1, "itemicon", "prop_5"},
      {TileType::Barrier, 2, -1, "itemicon", "Special_Candy"},
      {TileType::Barrier, 3, 5, "itemicon", "singleColor_5"},
      {TileType::Barrier, 4, 1, "itemicon", "rocket_1"},
      {TileType::Barrier, 32, -1, "itemicon", "singleColor_2"},
      {TileType::Barrier, 45, -1, "itemicon", "rocket_5"},
      {TileType::Barrier, 36, -1, "itemicon", "-1"},
      {TileType::Barrier, 12, -1, "itemicon", ""},
      {TileType::SpecialTile, 2, -1, "itemicon", "special_1"},
      {TileType::WallTile, 0, -1, "", ""},
  };
  for (const Case& c : cases) {
    const TilePicture p = GetTileSprite(c.category, c.type, c.colour);
    EXPECT_EQ(p.pack, c.pack) << int(c.category) << "/" << c.type;
    EXPECT_EQ(p.name, c.name) << int(c.category) << "/" << c.type;
  }
  EXPECT_EQ(GetRocketSingleSprite(3).name, "singleRocket_3");
}

class TileObjects : public BoardFixture {
 protected:
  // The cast gives null for a tile of another class, and callers use the result unchecked, so ask
  // only for cells that hold an ordinary tile.
  MovAbleTile* Ordinary(int x, int y) { return dynamic_cast<MovAbleTile*>(At(x, y)); }
};

// The first string is the top row, y = 8, so cell (x, y) has colour (x + 8 - y) mod 6: (3, 0)
// gives 11 mod 6 = 5. Colours repeat along diagonals that rise to the right and differ between
// neighbours in a row or column.
const std::vector<std::string> kBoard = {"0123450", "1234501", "2345012", "3450123", "4501234",
                                         "5012345", "0123450", "1234501", "2345012"};

TEST_F(TileObjects, PictureFollowsTheColour) {
  Build(kBoard);
  EXPECT_EQ(At(0, 8)->Icon()->sprite(), "common/tile_0");
  EXPECT_EQ(At(3, 0)->Icon()->sprite(), "common/tile_5");
  EXPECT_EQ(At(3, 0)->Object()->find("img_Emission")->getComponent<eng::Image>()->sprite(), "common/tile_emission_5");
}

TEST_F(TileObjects, SkillShowsItsEffectAndTintsTheGlow) {
  Build(kBoard);
  MovAbleTile* tile = Ordinary(2, 2);
  eng::Object* effects = tile->Object()->find("Effects");
  // shown is the index of the one active child of Effects; -1 matches no index, so all three must
  // be off.
  struct Case { SkillType skill; int shown; eng::Color glow; };
  const Case cases[] = {{SkillType::Horizontal, 0, MovAbleTile::kLineSkillGlow},
                        {SkillType::Vertical, 1, MovAbleTile::kLineSkillGlow},
                        {SkillType::NearbyClear, 2, eng::Color::rgba8(0xE1, 0x00, 0xFF)},
                        {SkillType::None, -1, eng::Color::white()}};
  // The same tile goes through the cases without a reset, so each step also proves that the
  // previous effect was switched off, and None comes last to undo a real skill.
  for (const Case& c : cases) {
    tile->UpdateSkill(c.skill);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(effects->child(i)->activeSelf(), i == c.shown) << int(c.skill) << " effect " << i;
    EXPECT_EQ(tile->Object()->find("img_Emission")->getComponent<eng::Image>()->color, c.glow) << int(c.skill);
    EXPECT_EQ(tile->Icon()->material().kind,
              c.skill == SkillType::None ? eng::ImageMaterial::Default : eng::ImageMaterial::Outline);
  }
  tile->UpdateSkill(SkillType::Vertical);
  tile->ChangeState(TileState::NORMAL);
  EXPECT_TRUE(tile->Object()->find("img_Emission")->activeSelf()) << "a tile with a skill keeps its glow at rest";
}

TEST_F(TileObjects, ReturningToNormalFromScaleZeroSnaps) {
  Build(kBoard);
  BaseTile* tile = At(1, 1);
  tile->Object()->setLocalScale({0, 0});
  tile->ChangeState(TileState::NORMAL);
  EXPECT_EQ(tile->Object()->localScale(), (eng::Vec2{1, 1}));
  // No Step runs between this state change and its first check, so 0.5 shows that the scale did
  // not jump.
  tile->Object()->setLocalScale({0.5f, 0.5f});
  tile->ChangeState(TileState::NORMAL);
  EXPECT_EQ(tile->Object()->localScale().x, 0.5f) << "from any other scale it tweens";
  Step(20);
  EXPECT_FLOAT_EQ(tile->Object()->localScale().x, 1.f);
}

TEST_F(TileObjects, TweenedSwapShrinksChangesAndGrows) {
  Build(kBoard);
  BaseTile* tile = At(1, 1);
  // The tile starts with colour 2, since (1 + 8 - 1) mod 6 = 2. The last argument asks for the
  // animated change, so the old picture is still expected right after the call.
  tile->UpdateTile({1, 1}, 4, 1, -1, true);
  EXPECT_EQ(tile->Icon()->sprite(), "common/tile_2") << "the look changes only when shrunk";
  // Nine steps reach the zero scale where the picture is swapped, and ten more finish the growth.
  // Both counts depend on the tween's length and must change with it.
  Step(9);
  EXPECT_FLOAT_EQ(tile->Object()->localScale().x, 0.f);
  EXPECT_EQ(tile->Icon()->sprite(), "common/tile_4");
  Step(10);
  EXPECT_FLOAT_EQ(tile->Object()->localScale().x, 1.f);
}

TEST_F(TileObjects, PlaceholdersNeverLinkAndStayHidden) {
  Build({".......", ".......", ".......", ".......", "...0...", ".......", ".......", ".......", "......."});
  BaseTile* wall = tiles().WallPlaceholder();
  EXPECT_FALSE(wall->DrawLink({1, 1}));
  EXPECT_FALSE(tiles().EmptyPlaceholder()->DrawLink({1, 1}));
  EXPECT_EQ(wall->GetCellPos(), kNoCell);
  EXPECT_EQ(wall->Hp(), 2147483647);
  EXPECT_EQ(wall->Object(), tiles().EmptyPlaceholder()->Object()) << "both share one object";
  EXPECT_FALSE(wall->Object()->activeSelf());
  EXPECT_FALSE(At(3, 4)->DrawLink(kNoCell)) << "no segment towards the no-cell sentinel";
  EXPECT_TRUE(At(3, 4)->DrawLink({2, 4}));
}

TEST_F(TileObjects, TapsWhileABoosterWaits) {
  struct Case {
    ItemSkill armed;
    bool honey;
    int clearSame, refreshOne, deleteOne, itemUsed;
  };
  const Case cases[] = {
      {ItemSkill::DeleteSameColor, false, 1, 0, 0, 1},
      {ItemSkill::DeleteSameColor, true, 1, 0, 0, 0},  // honey: raised, but the booster is not spent
      {ItemSkill::RefreshOneTileSubType, false, 0, 1, 0, 1},
      {ItemSkill::DeleteOneTile, false, 0, 0, 1, 1},
      {ItemSkill::DeleteOneTile, true, 0, 0, 1, 1},
  };
  Build(kBoard);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.armed));
    int clearSame = 0, refreshOne = 0, deleteOne = 0, itemUsed = 0;
    BaseTile* got = nullptr;
    ManagerEvent& bus = GameEvents();
    // The listeners write to locals of this iteration by reference, so they must be removed before
    // it ends. The removal below passes closures with empty bodies: owner and tag identify a
    // listener, so the tags must match.
    bus.AddEvent(ManagerEventID::TM_ClearSameColorTile, EventListener::Closure<BaseTile*>(this, 1, [&](BaseTile* t) { ++clearSame; got = t; }));
    bus.AddEvent(ManagerEventID::TM_RefreshOneTile, EventListener::Closure<BaseTile*>(this, 2, [&](BaseTile* t) { ++refreshOne; got = t; }));
    bus.AddEvent(ManagerEventID::TM_DeleteOneTile, EventListener::Closure<BaseTile*>(this, 3, [&](BaseTile* t) { ++deleteOne; got = t; }));
    bus.AddEvent(ManagerEventID::GC_ItemUsed, EventListener::Closure<>(this, 4, [&] { ++itemUsed; }));
    // Both answers are captured by value, so the stored callbacks hold no reference to the loop's
    // case.
    boardLinks().armedItemSkill = [s = c.armed] { return s; };
    boardLinks().isHoney = [h = c.honey](CellPos) { return h; };
    // The level controller hides the board's input and enables the tile buttons.
    GameEvents().NotifyEvent(ManagerEventID::GC_PlayerInputState, false);
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 9; ++y) At(x, y)->EnableButton(true);
    Press(CellPos{2, 3});
    Release();
    EXPECT_EQ(clearSame, c.clearSame);
    EXPECT_EQ(refreshOne, c.refreshOne);
    EXPECT_EQ(deleteOne, c.deleteOne);
    EXPECT_EQ(itemUsed, c.itemUsed);
    EXPECT_EQ(got, At(2, 3));
    for (int tag = 1; tag <= 4; ++tag) {
      bus.RemoveEvent(ManagerEventID::TM_ClearSameColorTile, EventListener::Closure<BaseTile*>(this, tag, [](BaseTile*) {}));
      bus.RemoveEvent(ManagerEventID::TM_RefreshOneTile, EventListener::Closure<BaseTile*>(this, tag, [](BaseTile*) {}));
      bus.RemoveEvent(ManagerEventID::TM_DeleteOneTile, EventListener::Closure<BaseTile*>(this, tag, [](BaseTile*) {}));
      bus.RemoveEvent(ManagerEventID::GC_ItemUsed, EventListener::Closure<>(this, tag, [] {}));
    }
    GameEvents().NotifyEvent(ManagerEventID::GC_PlayerInputState, true);
  }
}

TEST_F(TileObjects, DisabledButtonsIgnoreTaps) {
  Build(kBoard);
  int itemUsed = 0;
  GameEvents().AddEvent(ManagerEventID::GC_ItemUsed, EventListener::Closure<>(this, 9, [&] { ++itemUsed; }));
  // A booster is armed, so a count of zero comes from the disabled buttons and not from a missing
  // booster.
  boardLinks().armedItemSkill = [] { return ItemSkill::DeleteOneTile; };
  GameEvents().NotifyEvent(ManagerEventID::GC_PlayerInputState, false);
  EXPECT_FALSE(board->find("PlayerInput")->activeSelf());
  Press(CellPos{2, 3});
  Release();
  EXPECT_EQ(itemUsed, 0) << "tile buttons are off unless a booster enabled them";
  GameEvents().NotifyEvent(ManagerEventID::GC_PlayerInputState, true);
  EXPECT_TRUE(board->find("PlayerInput")->activeSelf());
}

TEST_F(TileObjects, TouchOnAGuidedLevelHidesTheTutorialFinger) {
  int hidden = 0;
  GuideEvents().AddEvent(ManagerEventID::GUIDE_HideFinger, EventListener::Closure<>(this, 1, [&] { ++hidden; }));
  std::vector<int> steps;
  boardLinks().reportTutorialStep = [&steps](int s) { steps.push_back(s); };
  // Level 5 is the control: the counters run on over both passes, so an event raised there would
  // push the totals past the expected values.
  for (int level : {5, 6}) {
    boardLinks().currentLevel = [level] { return level; };
    GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
    Build(kBoard);
    // The cells share colour 2, for example (0 + 8 - 6) mod 6. Three cells give two segments,
    // hence two step reports, while the finger event comes once for the press and once for the
    // release.
    Draw({{0, 6}, {1, 7}, {2, 8}});  // one colour along this diagonal
    Release();
    Step(120);
  }
  EXPECT_EQ(hidden, 2) << "press and release on level 6 only";
  EXPECT_EQ(steps, (std::vector<int>{8, 8})) << "each segment drawn on level 6 reports step 8";
  GuideEvents().RemoveEvent(ManagerEventID::GUIDE_HideFinger, EventListener::Closure<>(this, 1, [] {}));
}

}  // namespace
}  // namespace board_test
