// A pinned replay: two levels played headless from a fixed seed with a fixed list of
// paths, and a hash of what they leave (the board's tiles and overlays, score, stars, moves
// left, goals) compared with a constant kept here. Any change of the board's rules or of
// the order of random draws changes the hash.
//
// When a change of the rules is intended: run this test (ctest -R PinnedReplay), check
// that the printed outcome reads as the new rules say it should, and copy each case's
// "actual" hash into its `hash` below, saying in the commit why the replay changed.
// The level files are copies kept beside this test (replay/), so retuning the shipped
// levels does not move the hashes.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game_run_fixture.hpp"

namespace level_test {
namespace {

struct ReplayCase {
  const char* name;
  int level;
  std::vector<const char*> paths;  // cells [[x,y],...], one move each
  std::uint64_t hash;
};

// FNV-1a, 64 bits: small and the same on every platform and library version.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// What the replay is judged by, as one canonical text.
std::string Outcome(const Json& dump) {
  const Json& lv = dump["level"];
  return dump["board"]["tiles"].dump() + "|" + dump["board"]["overlays"].dump() + "|score=" +
         lv["score"].dump() + "|star=" + lv["star"].dump() + "|step=" + lv["step"].dump() +
         "|goals=" + lv["goals"].dump() + "|over=" + lv["isOver"].dump();
}

void PrintTo(const ReplayCase& c, std::ostream* out) { *out << c.name; }

class PinnedReplay : public GameRunTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(PinnedReplay, EndsWhereItEndedBefore) {
  const ReplayCase& c = GetParam();
  levelFiles[c.level] =
      std::string(LINKFALL_SOURCE_DIR) + "/tests/game/level/replay/Level" + std::to_string(c.level) + ".json";
  Boot();
  StartLevel(c.level);
  for (std::size_t i = 0; i < c.paths.size(); ++i) {
    const Json answer = Run(std::string(R"({"cmd":"path","cells":)") + c.paths[i] + "}");
    EXPECT_EQ(answer["linked"].size(), Json::parse(c.paths[i]).size()) << "move " << i << " not taken whole";
    Settle();
  }
  const std::string outcome = Outcome(Dump());
  const std::uint64_t actual = Fnv1a(outcome);
  char text[80];
  std::snprintf(text, sizeof text, "expected: 0x%016" PRIx64 ", actual: 0x%016" PRIx64, c.hash, actual);
  EXPECT_EQ(actual, c.hash) << text << "\n" << outcome;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PinnedReplay,
    ::testing::Values(ReplayCase{"Level1",
                                 1,
                                 {
                       R"([[0,1],[1,2],[2,2],[3,2],[3,3],[3,4],[2,5]])",
                       R"([[0,0],[0,1],[1,2],[0,3],[0,4],[1,4],[2,3]])",
                       R"([[0,4],[1,3],[2,3]])",
                       R"([[1,3],[2,3],[2,4],[3,4],[3,5],[2,6],[2,7]])",
                       R"([[0,5],[1,4],[1,5],[0,6],[0,7],[1,6],[2,7]])",
                       R"([[0,1],[0,2],[1,1]])",
                       R"([[0,2],[1,3],[0,4],[0,5],[1,5],[2,5],[3,5]])"},
                                 0x75be5523a35e6fceull},
                      ReplayCase{"Level119",
                                 119,
                                 {
                       R"([[2,8],[3,8],[4,8],[5,7],[6,7]])",
                       R"([[3,6],[3,7],[4,6],[4,7]])",
                       R"([[2,5],[2,6],[3,7]])",
                       R"([[0,6],[0,5],[1,4]])",
                       R"([[0,7],[0,6],[0,5],[1,4]])",
                       R"([[1,2],[2,2],[3,2]])",
                       R"([[0,7],[1,7],[2,8],[3,8]])",
                       R"([[1,2],[2,1],[2,2],[3,1]])",
                       R"([[2,8],[1,7],[1,6]])",
                       R"([[0,1],[1,0],[2,1]])",
                       R"([[1,1],[2,0],[3,1],[2,2]])",
                       R"([[0,3],[1,2],[1,1]])"},
                                 0x538907e14176a07eull}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
