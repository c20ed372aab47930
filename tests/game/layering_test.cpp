// The folders of the sources depend downward only. Every #include of the engine, the
// game and the app is read from the source tree and checked against the order:
//   engine: eng/core < eng/platform < eng/ui, and the engine includes nothing of the game;
//   game:   core < config < data < services < presentation < ui < board < level < lobby
//           < guide < app < automation < bot, plus the one named bridge between board
//           and level (board/board_level_bridge.*, which may include level);
//   SDL and PhysFS headers only inside engine/eng/platform.
// A lower folder hears from a higher one through the event buses or a link slot that the
// higher one fills, never by including it. A failure names the file, the line and the
// include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Rank of a folder in its layer order; a file may include its own rank and lower ones.
const std::map<std::string, int>& GameRanks() {
  static const std::map<std::string, int> ranks = [] {
    std::map<std::string, int> m;
    int i = 0;
    for (const char* f : {"core", "config", "data", "services", "presentation", "ui", "board", "level", "lobby",
                          "guide", "app", "automation", "bot"})
      m[f] = i++;
    return m;
  }();
  return ranks;
}

const std::map<std::string, int>& EngineRanks() {
  static const std::map<std::string, int> ranks{{"core", 0}, {"platform", 1}, {"ui", 2}};
  return ranks;
}

// The files of the board that may reach into level: they connect the two at start-up.
bool IsBoardLevelBridge(const std::string& relPath) {
  return relPath == "game/board/board_level_bridge.cpp" || relPath == "game/board/board_level_bridge.hpp";
}

// "game/board/x.cpp" -> {"game", "board"}; "engine/eng/ui/a.hpp" and the include
// "eng/ui/a.hpp" -> {"engine", "ui"}; "app/main.cpp" -> {"app", ""}. Files directly under
// game/ sit below every folder.
struct Place {
  std::string area;    // "game", "engine" or "app"
  std::string folder;  // the layer folder, "" when none
};

Place PlaceOf(const std::string& relPath) {
  const fs::path p(relPath);
  std::vector<std::string> parts(p.begin(), p.end());
  if (parts.size() >= 3 && parts[0] == "game") return {"game", parts[1]};
  if (parts.size() >= 4 && parts[0] == "engine" && parts[1] == "eng") return {"engine", parts[2]};
  if (parts.size() >= 3 && parts[0] == "eng") return {"engine", parts[1]};
  return {parts.empty() ? "" : parts[0], ""};
}

// Why including `target` from `from` breaks the order, or nullopt when it does not.
std::optional<std::string> Breach(const std::string& from, const std::string& target, bool quoted) {
  const Place src = PlaceOf(from);
  if (!quoted) {
    const bool sdl = target.rfind("SDL", 0) == 0 || target.rfind("physfs", 0) == 0;
    if (sdl && !(src.area == "engine" && src.folder == "platform"))
      return "SDL and PhysFS are reached through engine/eng/platform only";
    return std::nullopt;
  }
  const Place dst = PlaceOf(target);
  if (src.area == "app" || dst.folder.empty()) return std::nullopt;
  if (src.area == "engine") {
    if (dst.area == "game") return "the engine knows nothing of the game";
    if (dst.area != "engine") return std::nullopt;
    const auto s = EngineRanks().find(src.folder), d = EngineRanks().find(dst.folder);
    if (s != EngineRanks().end() && d != EngineRanks().end() && d->second > s->second)
      return "eng/" + src.folder + " sits below eng/" + dst.folder;
    return std::nullopt;
  }
  if (src.area != "game" || dst.area != "game") return std::nullopt;
  const auto d = GameRanks().find(dst.folder);
  if (d == GameRanks().end()) return std::nullopt;
  if (src.folder.empty()) return "files directly under game/ sit below every folder";
  const auto s = GameRanks().find(src.folder);
  if (s == GameRanks().end()) return "game/" + src.folder + " has no place in the layer order";
  if (d->second <= s->second) return std::nullopt;
  if (src.folder == "board" && dst.folder == "level" && IsBoardLevelBridge(from)) return std::nullopt;
  return src.folder + " sits below " + dst.folder;
}

// The target of an include line ("game/ui/x.hpp", quoted) or nullopt for other lines.
struct Include {
  std::string target;
  bool quoted;
};

std::optional<Include> ReadInclude(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
  const char close = line[i] == '"' ? '"' : '>';
  const std::size_t end = line.find(close, i + 1);
  if (end == std::string::npos) return std::nullopt;
  return Include{line.substr(i + 1, end - i - 1), close == '"'};
}

// Every breach under `root` (engine/, game/, app/), as "file:line: #include ... (why)".
std::vector<std::string> Breaches(const fs::path& root) {
  std::vector<std::string> found;
  for (const char* top : {"engine", "game", "app"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        const std::optional<Include> inc = ReadInclude(line);
        if (!inc) continue;
        if (auto why = Breach(rel, inc->target, inc->quoted))
          found.push_back(rel + ":" + std::to_string(n) + ": " + line + "  (" + *why + ")");
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

TEST(Layering, NoIncludeRunsUpward) {
  const std::vector<std::string> found = Breaches(LINKFALL_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << found.size() << " include(s) against the layer order:" << Joined(found);
}

// The check itself, on small trees of its own: what it must report and what it must let by.
struct TreeCase {
  const char* name;
  const char* file;
  const char* line;
  bool reported;
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class LayeringCheck : public ::testing::TestWithParam<TreeCase> {};

TEST_P(LayeringCheck, ReportsExactlyTheIncludesAgainstTheOrder) {
  const TreeCase& c = GetParam();
  TempDir dir;
  const fs::path file = fs::path(dir.str()) / c.file;
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "// a file\n#include <string>\n" << c.line << "\n";
  const std::vector<std::string> found = Breaches(dir.str());
  if (!c.reported) {
    EXPECT_TRUE(found.empty()) << Joined(found);
    return;
  }
  ASSERT_EQ(found.size(), 1u) << Joined(found);
  EXPECT_EQ(found[0].rfind(std::string(c.file) + ":3: " + c.line, 0), 0u) << found[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringCheck,
    ::testing::Values(
        TreeCase{"coreIncludesBoard", "game/core/a.cpp", "#include \"game/board/tile_manager.hpp\"", true},
        TreeCase{"presentationIncludesUi", "game/presentation/a.cpp", "#include \"game/ui/ui_manager.hpp\"", true},
        TreeCase{"boardIncludesLevel", "game/board/tile_release.cpp", "#include \"game/level/game_pad.hpp\"", true},
        TreeCase{"theBridgeIncludesLevel", "game/board/board_level_bridge.cpp", "#include \"game/level/game_pad.hpp\"",
                 false},
        TreeCase{"levelIncludesBoard", "game/level/a.cpp", "#include \"game/board/tile_manager.hpp\"", false},
        TreeCase{"sameFolder", "game/ui/a.hpp", "  #  include \"game/ui/base_ui.hpp\"", false},
        TreeCase{"unknownFolder", "game/widgets/a.cpp", "#include \"game/core/pool.hpp\"", true},
        TreeCase{"gameRootIncludesAFolder", "game/a.cpp", "#include \"game/core/pool.hpp\"", true},
        TreeCase{"appIncludesAnything", "app/main.cpp", "#include \"game/bot/move_search.hpp\"", false},
        TreeCase{"engineIncludesGame", "engine/eng/ui/a.cpp", "#include \"game/core/pool.hpp\"", true},
        TreeCase{"engineCoreIncludesPlatform", "engine/eng/core/a.cpp", "#include \"eng/platform/packs.hpp\"", true},
        TreeCase{"engineUiIncludesPlatform", "engine/eng/ui/a.cpp", "#include \"eng/platform/packs.hpp\"", false},
        TreeCase{"gameIncludesSdl", "game/level/a.cpp", "#include <SDL_misc.h>", true},
        TreeCase{"gameIncludesSdlByItsFolder", "game/level/a.cpp", "#include <SDL2/SDL.h>", true},
        TreeCase{"gameIncludesPhysfs", "game/core/a.cpp", "#include <physfs.h>", true},
        TreeCase{"platformIncludesSdl", "engine/eng/platform/a.cpp", "#include <SDL.h>", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
