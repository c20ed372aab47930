// Shared pieces of the platform tests: a scratch directory that cleans up after itself,
// small asset files written on the spot (SVG, PNG, WAV, fonts), and a pack root in it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"

namespace eng::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

void writeFile(const std::string& path, const std::string& bytes);
// Zips the contents of `folder` into `zipPath` (paths inside relative to the folder).
bool zipFolder(const std::string& folder, const std::string& zipPath);

// A square SVG of `size` user units filled with one colour ("#ff0000").
std::string squareSvg(int size, const std::string& fill);
// A 16-bit mono PCM WAV of `seconds` of a tone.
std::string toneWav(float seconds, int hz = 440);
// Writes a w x h PNG of one opaque colour.
void writePng(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b);
void copyDejaVu(const std::string& toDir);  // DejaVuSans.ttf from the system fonts

// Starts the platform layer headless once for the whole test program.
class PlatformTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(platform::init(true)); }
};

}  // namespace eng::test
