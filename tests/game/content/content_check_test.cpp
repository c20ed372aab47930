// The content check: against the packs as built, every table and level file loads with the
// game's own readers, and everything that content or code names exists — sprites, fonts,
// templates, sound clips and texts. Templates and tables are walked generically (see
// content_refs.hpp), so new content is checked as soon as it is built; names the code
// builds come from the game's own naming functions. Every template also builds without a
// warning and every sprite decodes. A failure lists one missing thing per line, with who
// names it.
#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "built_packs.hpp"
#include "content_refs.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/registry.hpp"
#include "eng/core/template.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/text.hpp"
#include "game/app/game_components.hpp"
#include "game/board/tile_pictures.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/cell_code.hpp"
#include "game/config/constant.hpp"
#include "game/config/tile_map_config.hpp"
#include "game/support/scene_fixture.hpp"

namespace {

// Asset names inside the config pack. Each must be there as a text asset, and each but Language is
// walked for references, so a new table has to be added here to be covered.
const char* const kTables[] = {"UIConfig", "Language", "Audio", "Item", "Constant", "SpecialTiles",
                               "Drop", "Shop", "Leaderboard", "LevelChest", "ChestEffect"};

// Table fields that name a sprite without its pack, and the pack the game loads it from.
const TableFields kTableFields{{
    {"Item.Icon", Constant::BUNDLE_ITEM_ICON},
    {"Shop.Image", Constant::BUNDLE_COMMON},
    {"ChestEffect.Part1", "chest"},
    {"ChestEffect.Part2", "chest"},
    {"ChestEffect.Open", "chest"},
    {"ChestEffect.Close", "chest"},
}};

// One template the code asks for. `who` goes into the failure message and nowhere else, so it can
// be any phrase that leads a reader to the caller.
struct Named {
  const char* who;
  std::string pack, name;
};

// Templates the code loads by name.
const std::vector<Named> kCodeTemplates = {
    {"start-up: the scene", Constant::BUNDLE_COMMON, "MainScene"},
    {"start-up: the in-game screen", Constant::BUNDLE_GAMEPAD, "GamePad"},
    {"start-up: the tip layer", Constant::BUNDLE_TIPS, "Tips"},
    {"board display", Constant::BUNDLE_GAMEPAD, "BoardTest"},
    {"tile factory", Constant::BUNDLE_GAMEPAD, "Item_Tile"},
    {"map cells", Constant::BUNDLE_GAMEPAD, "Item_MapCell"},
    {"overlay tiles", Constant::BUNDLE_GAMEPAD, "Item_SpecialTile"},
    {"pre-level booster list", Constant::BUNDLE_BATTLE, "item_prop"},
};

// Effects the effect manager's users show.
const std::vector<Named> kEffects = [] {
  const std::string fx = Constant::BUNDLE_EFFECT;
  std::vector<Named> out;
  // The names come from the game's own constants, so a changed constant is checked under its new
  // value without an edit here.
  for (const std::string& n :
       {Constant::SCORE_EFFECT_NAME, Constant::BUFF_EFFECT_NAME, Constant::LINK_EFFECT,
        Constant::REFRESH_ALL_TILE_EFFECT, Constant::REFRESH_ONE_TILE_EFFECT, Constant::DELETE_SAME_COLOR_EFFECT,
        Constant::DELETE_ONE_TILE_EFFECT, Constant::CREATE_BUFF_EFFECT, Constant::NORMAL_CLEAR_EFFECT,
        Constant::HORIZONTAL_CLEAR_EFFECT, Constant::VERTICAL_CLEAR_EFFECT, Constant::NEARBY_CLEAR_EFFECT,
        Constant::GOOD_CLEAR, Constant::AWESOME_CLEAR, Constant::AMAZING_CLEAR, Constant::BOX_EFFECT,
        Constant::RAINBOW_EFFECT})
    out.push_back({"Constant", fx, n});
  // These names are spelled out by hand, unlike the ones above, so an effect renamed in the game
  // has to be renamed here too.
  for (const char* n : {"E_Boost_Star_p", "E_Rocket_E1_p", "E_Rocket_E2_p", "E_Basket_P_E_p", "E_Pop_E_p", "E_Honey_E_p"})
    out.push_back({"board effects", fx, n});
  return out;
}();

// A sound id with the moments it is played at. `what` is there for the failure message, since a
// bare number would not tell a reader which sound is lost.
struct SoundUse {
  int id;
  const char* what;
};
// Every sound id the code plays.
const SoundUse kSounds[] = {
    {1, "lobby button, tile touched"}, {2, "menu button"},       {3, "row or column skill"},
    {4, "area skill"},                 {5, "special given"},     {6, "hammer"},
    {7, "colour clear"},               {8, "brush"},             {9, "reshuffle"},
    {10, "win panel"},                 {11, "lose screen"},      {12, "wooden box"},
    {13, "level complete"},            {14, "release"},          {15, "lobby music"},
    {16, "level music"},               {17, "rocket"},           {18, "bubble pop"},
    {19, "duck, level chest"},         {20, "chest awards"},     {21, "chest opened"},
    {22, "star chest"},
};

// Message texts the code shows by id.
const int kCodeTexts[] = {20001, 20002, 20003, 20004, 20005, 20006, 20033, 20034, 20038, 20041, 20042, 20043,
                          90001, 90002, 90003, 90011, 90012, 90013, 90021, 90022, 90023,
                          90031, 90032, 90033, 90041, 90042, 90043, 90051, 90052, 90053,
                          90061, 90062, 90063, 90071, 90072, 90073};

// Puts the one who names the asset in front of MissingAsset's reason, and stays empty when the
// asset exists, which is what callers test for. A missing prop_6 reads: who -> itemicon/prop_6: no
// sprite "prop_6" in pack "itemicon".
std::string Missing(const std::string& who, const std::string& pack, const std::string& name, eng::AssetKind kind) {
  const std::string why = MissingAsset(pack, name, kind);
  return why.empty() ? why : who + " -> " + pack + "/" + name + ": " + why;
}

// The pictures a level shows, by the game's naming: goal icons, fixed tiles and barriers
// of its cells, the colours of its new tiles, its overlays.
std::vector<std::pair<std::string, TilePicture>> LevelPictures(const std::string& file, const TileMapConfig& level) {
  std::vector<std::pair<std::string, TilePicture>> out;
  // A goal's category is used directly as a TileType, so the numbers in the level files and the
  // values of that enum have to stay in step. The -1 stands where a barrier cell would pass its
  // colour.
  for (const TileMapConfig_Goal& g : level.goal)
    out.push_back({file + " goal " + GoalKey(g.category, g.tileType),
                   GetTileSprite(static_cast<TileType>(g.category), g.tileType, -1)});
  for (const TileMapConfig_TileSet& t : level.tileSet)
    out.push_back({file + " tileSet colour " + std::to_string(t.tileType), GetTileSprite(TileType::MoveAble, t.tileType, -1)});
  for (std::size_t r = 0; r < level.tileMap.size(); ++r)
    for (std::size_t c = 0; c < level.tileMap[r].size(); ++c) {
      // Cells are decoded by the game's own reader, so this walk follows the same cell codes. The
      // raw code goes into `who` along with row and column, both counted from 0.
      const CellCode cell = ReadCellCode(level.tileMap[r][c]);
      const std::string who = file + " tileMap row " + std::to_string(r) + " column " + std::to_string(c) + " \"" +
                              level.tileMap[r][c] + "\"";
      // A barrier needs both its type and its colour to pick a picture. An ordinary cell counts
      // only when the level fixes its colour; otherwise it names no picture here, and the colours
      // it may get are those checked through tileSet above.
      if (cell.kind == CellCode::Kind::Barrier)
        out.push_back({who, GetTileSprite(TileType::Barrier, cell.barrierType, cell.color)});
      else if (cell.kind == CellCode::Kind::Ordinary && cell.fixedColor)
        out.push_back({who, GetTileSprite(TileType::MoveAble, cell.color, -1)});
    }
  for (std::size_t r = 0; r < level.sptiles.size(); ++r)
    for (std::size_t c = 0; c < level.sptiles[r].size(); ++c)
      if (const int sp = level.sptiles[r][c]; sp == 1 || sp == 2)  // bubble, honey; other codes are no overlay
        out.push_back({file + " sptiles row " + std::to_string(r) + " column " + std::to_string(c),
                       GetTileSprite(TileType::SpecialTile, sp, -1)});
  return out;
}

// Fixture that gives each test the built packs, mounted afresh, and the config tables loaded from
// them. The helpers work in two steps: TemplateRefs and TableRefs gather what the content names,
// then MissingAssets and MissingTexts turn what cannot be found into lines for the failure text.
// Tests gather all problems before they fail, so one run shows the whole list.
class BuiltContent : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    registerGameComponents();
    // Has to come before LoadConfig, whose reader below takes each table from the mounted packs.
    packNames = MountBuiltPacks();
    // A fatal failure in SetUp keeps the test body from running, so an unbuilt pack folder gives
    // this one message instead of a long list of missing assets.
    ASSERT_TRUE(eng::packs().mounted(Constant::BUNDLE_CONFIG)) << "packs are not built under " LINKFALL_PACK_DIR;
    ConfigManager& config = ConfigManager::instance();
    // The result is kept, not asserted, so tests that need no tables, such as the sprite ones,
    // still run when a table is broken. Tests that read tables assert `loaded` themselves.
    loaded = config.LoadConfig([](const std::string& name) {
      return eng::packs().read(Constant::BUNDLE_CONFIG, name, eng::AssetKind::Text);
    });
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the packs go before the base fixture is torn down.
    eng::packs().unmountAll();
    SceneTest::TearDown();
  }

  // Every template of every built pack, walked.
  ContentRefs TemplateRefs() const {
    ContentRefs refs;
    for (const std::string& pack : packNames)
      for (const std::string& name : eng::packs().list(pack, eng::AssetKind::Template)) {
        const auto text = eng::packs().read(pack, name, eng::AssetKind::Template);
        // Parsing with exceptions turned off gives a discarded value for bad JSON. An unreadable
        // template becomes the empty string, which is not valid JSON either, so both cases end up
        // as a "not JSON" problem and the walk goes on with the next template.
        const nlohmann::json tree = nlohmann::json::parse(text.value_or(""), nullptr, false);
        const std::string source = pack + "/" + eng::packs().pathOf(pack, name, eng::AssetKind::Template);
        if (tree.is_discarded()) refs.problems.push_back(source + ": not JSON");
        else CollectTemplateRefs(tree, source, packNames, refs);
      }
    return refs;
  }
  // Every table but the texts themselves, walked.
  ContentRefs TableRefs() const {
    ContentRefs refs;
    for (const char* table : kTables) {
      if (std::string(table) == "Language") continue;
      const auto text = eng::packs().read(Constant::BUNDLE_CONFIG, table, eng::AssetKind::Text);
      // A missing table counts as one without rows, and one that is not JSON is skipped by the
      // walker. Neither is reported here: EveryTableLoadsWithTheGameReader checks that the tables
      // exist, and the tests that call this assert `loaded` first.
      CollectTableRefs(nlohmann::json::parse(text.value_or("[]"), nullptr, false), table, kTableFields, packNames,
                       refs);
    }
    return refs;
  }
  static std::vector<std::string> MissingAssets(const ContentRefs& refs) {
    // Starts from the references the walker could not resolve, so those fail a test just as a
    // missing asset does.
    std::vector<std::string> out = refs.problems;
    for (const AssetRef& r : refs.assets)
      if (std::string m = Missing(r.who, r.pack, r.name, r.kind); !m.empty()) out.push_back(m);
    return out;
  }
  static std::vector<std::string> MissingTexts(const std::vector<TextRef>& refs) {
    std::vector<std::string> out;
    for (const TextRef& r : refs) {
      // A row that is absent and a row whose English text is empty are told apart, because the
      // first needs a new row and the second only a text. Other languages are not looked at.
      const TLanguage* row = ConfigManager::instance().Language.find(r.id);
      if (!row) out.push_back(r.who + " -> text " + std::to_string(r.id) + ": no row in Language");
      else if (row->L_EN.empty()) out.push_back(r.who + " -> text " + std::to_string(r.id) + ": L_EN is empty");
    }
    return out;
  }

  // The packs that did mount. The walkers also use this set to decide whether the X of an "X/Y"
  // string is a pack, so a pack that is not built makes its references look like plain strings.
  std::set<std::string> packNames;
  bool loaded = false;
};

TEST_F(BuiltContent, EveryTableLoadsWithTheGameReader) {
  // LoadError carries the game reader's own message. The loop after it names each absent table by
  // itself, whatever the reader said.
  EXPECT_TRUE(loaded) << ConfigManager::instance().LoadError();
  for (const char* table : kTables)
    EXPECT_TRUE(eng::packs().has(Constant::BUNDLE_CONFIG, table, eng::AssetKind::Text)) << table;
}

TEST_F(BuiltContent, EveryLevelFileParsesAndItsPicturesExist) {
  // The whole name has to match: "Level12" is a level file, while the table "LevelChest", which
  // lives in the same pack, is not.
  static const std::regex kLevel("Level[0-9]+");
  std::vector<std::string> problems;
  int files = 0;
  for (const std::string& name : eng::packs().list(Constant::BUNDLE_CONFIG, eng::AssetKind::Text)) {
    if (!std::regex_match(name, kLevel)) continue;
    ++files;
    const auto text = eng::packs().read(Constant::BUNDLE_CONFIG, name, eng::AssetKind::Text);
    const LevelFile file = ParseTileMapConfig(text.value_or(""), name + ".json");
    // Without a parsed level there are no pictures to look up, so the parser's error is the only
    // line for this file and the next one is tried.
    if (!file.config) {
      problems.push_back(file.error);
      continue;
    }
    for (const auto& [who, pic] : LevelPictures(name + ".json", *file.config))
      if (std::string m = Missing(who, pic.pack, pic.name, eng::AssetKind::Sprite); !m.empty()) problems.push_back(m);
  }
  // With no level files the problem list would be empty and the test would pass without having
  // checked anything, so it is reported as skipped.
  if (files == 0) GTEST_SKIP() << "no level files in pack \"configs\" yet";
  EXPECT_TRUE(problems.empty()) << files << " level files read:" << Lines(problems);
}

TEST_F(BuiltContent, SpritesAndFontsNamedByTemplatesExist) {
  // Covers two kinds of failure: assets that no pack holds, and sprite fields that name no pack at
  // all.
  const std::vector<std::string> problems = MissingAssets(TemplateRefs());
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(BuiltContent, SpritesNamedByTablesExist) {
  ASSERT_TRUE(loaded) << ConfigManager::instance().LoadError();
  const std::vector<std::string> problems = MissingAssets(TableRefs());
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(BuiltContent, SpritesAndFontTheCodeNamesExist) {
  std::vector<std::string> problems;
  auto check = [&](const std::string& who, const TilePicture& pic) {
    if (std::string m = Missing(who, pic.pack, pic.name, eng::AssetKind::Sprite); !m.empty()) problems.push_back(m);
  };
  // Six colours, 0 to 5, each in every form the code can ask for. A seventh colour would need this
  // bound raised.
  for (int colour = 0; colour < 6; ++colour) {
    const std::string c = std::to_string(colour);
    check("tile of colour " + c, GetTileSprite(TileType::MoveAble, colour, -1));
    check("glow of colour " + c,
          {Constant::BUNDLE_COMMON, Constant::TILE_EMISSION_SPRITE_NAME_PREFIX + c});
    // A barrier on the board passes its type, 3 or 4, and its colour apart. As a goal the two are
    // folded into one number, 30 or 40 plus the colour, so colour 2 is asked for as (3, 2), (4,
    // 2), 32 and 42. Both forms are checked because each takes its own way through GetTileSprite.
    check("single-colour barrier of colour " + c, GetTileSprite(TileType::Barrier, 3, colour));
    check("rocket barrier of colour " + c, GetTileSprite(TileType::Barrier, 4, colour));
    check("single-colour goal " + std::to_string(30 + colour), GetTileSprite(TileType::Barrier, 30 + colour, -1));
    check("rocket goal " + std::to_string(40 + colour), GetTileSprite(TileType::Barrier, 40 + colour, -1));
    check("flying rocket of colour " + c, GetRocketSingleSprite(colour));
  }
  // These barrier kinds are asked for without a colour, hence the -1 and their place outside the
  // colour loop.
  for (int kind : {0, 1, 2}) check("barrier kind " + std::to_string(kind), GetTileSprite(TileType::Barrier, kind, -1));
  for (int overlay : {1, 2}) check("overlay " + std::to_string(overlay), GetTileSprite(TileType::SpecialTile, overlay, -1));
  // A Text that names no font draws with the default one.
  const std::string font = eng::Text().font();
  // The font is one "pack/name" string and is split at its first slash: "fonts/DejaVuSans-Bold"
  // gives pack "fonts" and name "DejaVuSans-Bold".
  const auto slash = font.find('/');
  if (std::string m = Missing("default font of Text", font.substr(0, slash), font.substr(slash + 1), eng::AssetKind::Font);
      !m.empty())
    problems.push_back(m);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(BuiltContent, TemplatesNamedByTablesAndCodeExist) {
  ASSERT_TRUE(loaded) << ConfigManager::instance().LoadError();
  std::vector<std::string> problems;
  auto check = [&](const std::string& who, const std::string& pack, const std::string& name) {
    if (std::string m = Missing(who, pack, name, eng::AssetKind::Template); !m.empty()) problems.push_back(m);
  };
  // A row lands here only when both its template and its class are absent. If the class is
  // registered but the template is missing, the row goes to `check` and fails.
  std::vector<std::string> unbuilt;
  for (const auto& [id, row] : ConfigManager::instance().UIConifg) {
    // A window's class and its template land together: a row whose window class is not in
    // the game yet has nothing to show, so it is listed apart rather than failed.
    if (!eng::packs().has(row.AssetBundle, row.Prefab, eng::AssetKind::Template) && !eng::registry().find(row.Prefab))
      unbuilt.push_back("UIConfig \"" + id + "\" -> " + row.AssetBundle + "/" + row.Prefab);
    else check("UIConfig \"" + id + "\"", row.AssetBundle, row.Prefab);
  }
  // Templates named by code get no such allowance: each one has to exist.
  for (const Named& n : kCodeTemplates) check(n.who, n.pack, n.name);
  for (const Named& n : kEffects) check(std::string("effect shown by ") + n.who, n.pack, n.name);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
  // Printed, not asserted, so windows still to come stay visible in the test output without
  // failing the run.
  if (!unbuilt.empty()) std::cout << "windows not built yet (no class, no template):" << Lines(unbuilt) << "\n";
}

TEST_F(BuiltContent, EverySoundIsARowAndEveryRowsClipExists) {
  ASSERT_TRUE(loaded) << ConfigManager::instance().LoadError();
  const auto& audio = ConfigManager::instance().Audio;
  std::vector<std::string> problems;
  // Checked in both directions: first each id the code plays needs a row, then each row needs its
  // clip. The second loop covers rows that no code plays as well.
  for (const SoundUse& s : kSounds)
    if (!audio.find(s.id)) problems.push_back("sound " + std::to_string(s.id) + " (" + s.what + "): no row in Audio");
  for (const auto& [id, row] : audio)
    if (std::string m = Missing("Audio row " + std::to_string(id), row.BundleName, row.AudioName, eng::AssetKind::Audio);
        !m.empty())
      problems.push_back(m);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(BuiltContent, EveryTextIdNamedHasAnEnglishText) {
  ASSERT_TRUE(loaded) << ConfigManager::instance().LoadError();
  // Text ids from three sources, tables, templates and code, go into one list, so a text named in
  // several places gives one line for each place that names it.
  std::vector<TextRef> refs = TableRefs().texts;
  // The loop's range is a member of a temporary, which keeps the whole returned ContentRefs alive
  // until the loop ends.
  for (const TextRef& t : TemplateRefs().texts) refs.push_back(t);
  for (int id : kCodeTexts) refs.push_back({"message the code shows", id});
  const std::vector<std::string> problems = MissingTexts(refs);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// A sprite that is present but does not decode (an SVG nanosvg cannot read, a broken PNG)
// draws nothing in the game: every sprite rasterises at its natural size, silently.
TEST_F(BuiltContent, EverySpriteRasterises) {
  ASSERT_TRUE(eng::platform::init(true));
  eng::Display display;
  // Sprites are rasterised through a renderer, so a display is opened first, without a visible
  // window. No tables are needed, so `loaded` is not asserted.
  ASSERT_TRUE(display.openHeadless(540, 960));
  eng::Renderer& r = display.renderer();
  std::vector<std::string> problems;
  for (const std::string& pack : packNames)
    for (const std::string& name : eng::packs().list(pack, eng::AssetKind::Sprite)) {
      const std::string who = pack + "/" + eng::packs().pathOf(pack, name, eng::AssetKind::Sprite);
      // A new capture for each sprite, so that a logged message can be pinned on the sprite that
      // caused it.
      eng::log::LogCapture log;
      const eng::Vec2 size = r.spriteSize(pack, name);
      // Without a natural size there is nothing sensible to ask the renderer for, so the sprite is
      // reported once and left.
      if (size.x <= 0 || size.y <= 0) {
        problems.push_back(who + ": no natural size");
        continue;
      }
      if (r.sprite(pack, name, int(size.x), int(size.y)) == eng::kNoTexture) problems.push_back(who + ": does not rasterise");
      // A sprite that gives a texture still fails if anything above Info was logged while it was
      // measured or drawn.
      for (const auto& e : log.entries())
        if (e.level != eng::log::Level::Info) problems.push_back(who + ": " + e.text);
    }
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(BuiltContent, EveryTemplateInstantiatesWithoutWarnings) {
  ASSERT_TRUE(loaded) << ConfigManager::instance().LoadError();
  // Templates are built below a canvas of fixed size, so interface parts have a parent rectangle
  // to be laid out in.
  eng::Object* canvas = eng::Object::create("Canvas");
  canvas->addComponent<eng::Canvas>();
  canvas->setRectSize({1024, 1820});
  std::vector<std::string> problems;
  for (const std::string& pack : packNames)
    for (const std::string& name : eng::packs().list(pack, eng::AssetKind::Template)) {
      const std::string source = pack + "/" + eng::packs().pathOf(pack, name, eng::AssetKind::Template);
      eng::log::LogCapture log;
      eng::Object* o = eng::instantiateText(eng::packs().read(pack, name, eng::AssetKind::Template).value_or(""),
                                            canvas, source);
      if (!o) problems.push_back(source + ": builds nothing");
      // The source is put in front only when the message does not name it already, so each line
      // says which template it is about without saying it twice. The entries are read before the
      // object is destroyed, so messages from its removal do not count.
      for (const auto& e : log.entries())
        if (e.level != eng::log::Level::Info)
          problems.push_back(e.text.find(source) == std::string::npos ? source + ": " + e.text : e.text);
      if (o) eng::Object::destroy(o);
      // Done inside the loop, so that objects of one template do not pile up under the shared
      // canvas while the next one is built.
      eng::scene().sweep();
    }
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

}  // namespace
