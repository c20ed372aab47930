// The game's sprites as the engine will see them: every SVG of assets/ rasterised by
// SDL_image (nanosvg) at its natural size, the sprite table of assets/STYLE.md kept in
// step with the files, the names the game looks up present, and the six tile colours
// telling apart by silhouette alone.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(LINKFALL_SOURCE_DIR) / "assets";

struct Row { std::string pack, name; int w, h; };

std::string readText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<Row> styleTable() {
  std::vector<Row> rows;
  std::regex line(R"(^\| (\w+) \| ([\w-]+) \| (\d+) x (\d+) \|)");
  std::istringstream in(readText(kAssets / "STYLE.md"));
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_search(l, m, line)) rows.push_back({m[1], m[2], std::stoi(m[3]), std::stoi(m[4])});
  }
  return rows;
}

// pack -> name -> file, for every SVG under assets/<pack>/ (any sub-folder).
std::map<std::string, std::map<std::string, fs::path>> svgFiles(std::vector<std::string>* duplicates) {
  std::map<std::string, std::map<std::string, fs::path>> out;
  for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
    if (e.path().extension() != ".svg") continue;
    std::string pack = fs::relative(e.path(), kAssets).begin()->string();
    auto [it, fresh] = out[pack].emplace(e.path().stem().string(), e.path());
    if (!fresh && duplicates) duplicates->push_back(pack + "/" + e.path().stem().string());
  }
  return out;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface rasterise(const fs::path& p) {
  SDL_Surface* s = IMG_Load(p.string().c_str());
  if (s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    s = rgba;
  }
  return Surface(s, SDL_FreeSurface);
}

const uint8_t* pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

class Art : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0); }
};

TEST_F(Art, EverySpriteRasterisesAtItsListedSize) {
  auto files = svgFiles(nullptr);
  for (const Row& r : styleTable()) {
    SCOPED_TRACE(r.pack + "/" + r.name);
    ASSERT_TRUE(files[r.pack].count(r.name)) << "listed but missing";
    Surface s = rasterise(files[r.pack][r.name]);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, r.w);
    EXPECT_EQ(s->h, r.h);
    int seen = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const uint8_t* p = pixel(s.get(), x, y);
        if (p[3] > 8) ++seen;
        colours.insert(uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
      }
    }
    EXPECT_GT(seen, 0) << "draws nothing";
    // Everything but the plain white square is shaded, so a gradient nanosvg failed to
    // draw shows up as too few colours.
    if (r.name != "white") {
      EXPECT_GE(colours.size(), 8u);
    }
  }
}

TEST_F(Art, TableAndFilesAgreeAndNamesAreUniquePerPack) {
  std::vector<std::string> duplicates;
  auto files = svgFiles(&duplicates);
  EXPECT_TRUE(duplicates.empty()) << duplicates.front();
  std::set<std::string> listed;
  for (const Row& r : styleTable()) EXPECT_TRUE(listed.insert(r.pack + "/" + r.name).second) << r.name;
  for (const auto& [pack, names] : files) {
    for (const auto& [name, path] : names) EXPECT_TRUE(listed.count(pack + "/" + name)) << pack << "/" << name << " is not in STYLE.md";
  }
}

TEST_F(Art, SvgsUseOnlyWhatNanosvgDraws) {
  const char* banned[] = {"<filter", "<mask", "<clipPath", "<text", "<style", "style=", "<image", "xlink:href"};
  for (const auto& [pack, names] : svgFiles(nullptr)) {
    for (const auto& [name, path] : names) {
      std::string svg = readText(path);
      for (const char* b : banned) EXPECT_EQ(svg.find(b), std::string::npos) << pack << "/" << name << " uses " << b;
      EXPECT_NE(svg.find("viewBox="), std::string::npos) << pack << "/" << name;
    }
  }
}

TEST_F(Art, SpritesTheGameLooksUpExist) {
  auto files = svgFiles(nullptr);
  std::vector<std::pair<std::string, std::string>> wanted = {
      {"itemicon", "prop_6"}, {"itemicon", "prop_5"}, {"itemicon", "Special_Candy"},
      {"itemicon", "special_0"}, {"itemicon", "special_1"}, {"itemicon", "icon_move"}};
  for (int i = 0; i < 6; ++i) {
    for (const char* n : {"tile_", "tile_emission_"}) wanted.push_back({"common", n + std::to_string(i)});
    for (const char* n : {"singleColor_", "rocket_", "singleRocket_"}) wanted.push_back({"itemicon", n + std::to_string(i)});
  }
  for (int i = 0; i < 8; ++i) wanted.push_back({"itemicon", "item_" + std::to_string(i)});
  for (int i = 0; i < 3; ++i) {
    wanted.push_back({"common", "rankLTrophy_" + std::to_string(i)});
    wanted.push_back({"common", "rank_bg_" + std::to_string(i)});
  }
  for (const auto& [pack, name] : wanted) EXPECT_TRUE(files[pack].count(name)) << pack << "/" << name;
}

TEST_F(Art, GradientsAreDrawnAcrossTheShape) {
  // nanosvg reads bare bounding-box fractions as pixels; a gradient written that way
  // collapses to its last stop, which these probes catch.
  auto files = svgFiles(nullptr);
  {
    Surface s = rasterise(files["common"]["glow_round"]);
    ASSERT_TRUE(s);
    int c = s->w / 2;
    EXPECT_GT(pixel(s.get(), c, c)[3], 200) << "glow_round centre";
    EXPECT_LT(pixel(s.get(), c, 2)[3], 40) << "glow_round edge";
  }
  // Tile glows are rings, clear in the middle so the tile drawn over them keeps its
  // colour: bright at about two thirds of the radius, faint at the centre and the rim.
  for (const char* name : {"tile_emission_0", "tile_emission_3"}) {
    Surface s = rasterise(files["common"][name]);
    ASSERT_TRUE(s);
    int c = s->w / 2;
    int ring = c - int(c * 0.68f);
    EXPECT_GT(pixel(s.get(), c, ring)[3], 150) << name << " ring";
    EXPECT_LT(pixel(s.get(), c, c)[3], 40) << name << " centre";
    EXPECT_LT(pixel(s.get(), c, 1)[3], 40) << name << " rim";
  }
  Surface bar = rasterise(files["battle"]["bar_fill"]);
  ASSERT_TRUE(bar);
  const uint8_t* top = pixel(bar.get(), 300, 18);
  const uint8_t* bottom = pixel(bar.get(), 300, 34);
  EXPECT_GT(top[1], bottom[1] + 20) << "bar fill should darken downwards";
}

// A booster's picture is chosen by its Item row's Icon; the sprite table says what each
// picture shows. The picture of every booster must be the one drawn for that booster's
// effect (its BuffId), or the button shows one booster and does another.
TEST_F(Art, EachBoosterShowsThePictureDrawnForItsEffect) {
  // BuffId -> the effect's words in the sprite table: in-level boosters (Type 1) by
  // ItemSkill, pre-level boosters (Type 2) by the special they place.
  const std::map<std::pair<int, int>, std::string> effects = {
      {{1, 1}, "reshuffles the board"},   {{1, 2}, "recolours one tile"},
      {{1, 3}, "clears every tile of one colour"}, {{1, 4}, "removes one tile"},
      {{2, 1}, "row-clear special"},      {{2, 2}, "column-clear special"},
      {{2, 3}, "area-clear special"}};
  std::map<std::string, std::string> described;  // itemicon sprite -> what it shows
  std::istringstream style(readText(kAssets / "STYLE.md"));
  const std::regex spriteRow(R"(^\| itemicon \| (\w+) \| [^|]+\| (.+) \|$)");
  for (std::string l; std::getline(style, l);) {
    std::smatch m;
    if (std::regex_search(l, m, spriteRow)) described[m[1]] = m[2];
  }
  const std::regex itemRow(R"re("ID": "(\d+)", "Type": (\d+),.*"Icon": "(\w+)", "BuffId": (\d+))re");
  std::istringstream items(readText(kAssets / "configs" / "Item.json"));
  int boosters = 0;
  for (std::string l; std::getline(items, l);) {
    std::smatch m;
    if (!std::regex_search(l, m, itemRow)) continue;
    const auto effect = effects.find({std::stoi(m[2]), std::stoi(m[4])});
    if (effect == effects.end()) continue;  // gold and other items
    ++boosters;
    const std::string id = m[1], icon = m[3];
    SCOPED_TRACE("item " + id + " (picture " + icon + ")");
    ASSERT_TRUE(described.count(icon)) << "no such picture in STYLE.md";
    EXPECT_NE(described[icon].find("(item " + id + ")"), std::string::npos) << described[icon];
    EXPECT_NE(described[icon].find(effect->second), std::string::npos) << described[icon];
  }
  EXPECT_EQ(boosters, 7) << "four in-level and three pre-level boosters";
}

TEST_F(Art, TileColoursDifferInSilhouetteNotOnlyInHue) {
  // Coverage masks of the six tiles: any two must differ on a good share of the cell,
  // so a player who cannot tell the colours apart can still tell the shapes apart.
  std::vector<std::vector<bool>> masks;
  auto files = svgFiles(nullptr);
  for (int i = 0; i < 6; ++i) {
    Surface s = rasterise(files["common"]["tile_" + std::to_string(i)]);
    ASSERT_TRUE(s);
    std::vector<bool> m;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) m.push_back(pixel(s.get(), x, y)[3] > 128);
    masks.push_back(m);
  }
  for (int a = 0; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) {
      size_t differ = 0;
      for (size_t k = 0; k < masks[a].size(); ++k) differ += masks[a][k] != masks[b][k];
      EXPECT_GT(double(differ) / double(masks[a].size()), 0.08) << "tiles " << a << " and " << b;
    }
  }
}

}  // namespace
