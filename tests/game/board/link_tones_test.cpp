// The tune of a path, judged by ear: a path drawn and backed up through pointer events,
// the sounds the board played mixed at the frames it played them (one channel per sound
// id, as the audio device does, from the clips the build made), and the pitch heard just
// after each tile joins or leaves the path.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.hpp"
#include "game/board/board_links.hpp"
#include "game/board/link_tones.hpp"

namespace board_test {
namespace {

constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = kRate / 60;

// The clip of a sound id from the built audio pack, as mono floats at 44.1 kHz.
std::vector<float> Clip(int id) {
  const std::string name = std::string(LINKFALL_PACK_DIR) + "/audio/sfx_" + std::to_string(id) + "_note.wav";
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(name.c_str(), &spec, &data, &bytes)) return {};
  std::vector<float> out;
  if (spec.format == AUDIO_S16LSB && spec.channels == 1 && spec.freq == kRate) {
    const auto* s = reinterpret_cast<const Sint16*>(data);
    for (Uint32 i = 0; i < bytes / 2; ++i) out.push_back(s[i] / 32768.f);
  }
  SDL_FreeWAV(data);
  return out;
}

// What a listener hears: each play starts its clip at its frame; a later play of the same
// id cuts the earlier one short, as the device's one channel per id does.
std::vector<float> Mix(const std::vector<std::pair<int, int>>& plays, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * kSamplesPerFrame, 0.f);
  for (std::size_t i = 0; i < plays.size(); ++i) {
    const auto [frame, id] = plays[i];
    std::size_t end = out.size();
    for (std::size_t j = i + 1; j < plays.size(); ++j)
      if (plays[j].second == id) {
        end = static_cast<std::size_t>(plays[j].first) * kSamplesPerFrame;
        break;
      }
    const std::vector<float> clip = Clip(id);
    EXPECT_FALSE(clip.empty()) << "no clip for sound " << id;
    const std::size_t from = static_cast<std::size_t>(frame) * kSamplesPerFrame;
    for (std::size_t k = 0; k < clip.size() && from + k < end; ++k) out[from + k] += clip[k];
  }
  return out;
}

// The strongest frequency (Hz) over 1024 samples from `from`, under a Hann window.
float PitchAt(const std::vector<float>& mix, std::size_t from) {
  constexpr int kWindow = 1024;
  float best = 0, bestPower = -1;
  for (float hz = 300; hz <= 2400; hz += 2) {
    double re = 0, im = 0;
    for (int n = 0; n < kWindow && from + n < mix.size(); ++n) {
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * n / (kWindow - 1));
      const double phase = 2 * M_PI * hz * n / kRate;
      re += w * mix[from + n] * std::cos(phase);
      im += w * mix[from + n] * std::sin(phase);
    }
    const float power = static_cast<float>(re * re + im * im);
    if (power > bestPower) bestPower = power, best = hz;
  }
  return best;
}

class LinkTones : public BoardFixture {
 protected:
  // Moves the finger to `cell` in kFramesPerCell small steps, one frame each.
  void Glide(CellPos cell) {
    const eng::Vec2 from = pointer, to = CellWorld(cell);
    for (int i = 1; i <= kFramesPerCell; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / kFramesPerCell));
      Tick();
    }
  }
  void Tick() {
    Step();
    ++frame;
  }
  static constexpr int kFramesPerCell = 9;  // about 6.7 tiles a second
  int frame = 0;
  std::vector<std::pair<int, int>> plays;  // frame, sound id
};

TEST_F(LinkTones, EachTileSoundsHigherThanTheLastAndBackingUpStepsDown) {
  Build({"1111111", "1111111", "1111111", "1111111", "2222222", "1111111", "1111111", "1111111", "1111111"});
  boardLinks().playSound = [this](int id) { plays.emplace_back(frame, id); };
  Press(CellPos{0, 4});
  Tick();
  for (int x = 1; x < 7; ++x) Glide({x, 4});
  for (int x = 5; x >= 3; --x) Glide({x, 4});  // back over the last three tiles, one by one
  Step(30);
  frame += 30;

  ASSERT_EQ(plays.size(), 10u) << "one sound per tile joined or left";
  const std::vector<float> mix = Mix(plays, frame);
  std::vector<float> heard;
  for (const auto& [at, id] : plays) heard.push_back(PitchAt(mix, static_cast<std::size_t>(at) * kSamplesPerFrame));
  for (std::size_t i = 1; i < 7; ++i) EXPECT_GT(heard[i], heard[i - 1] * 1.05f) << "tile " << i << " after tile " << i - 1;
  for (std::size_t i = 7; i < heard.size(); ++i) EXPECT_LT(heard[i], heard[i - 1] / 1.05f) << "backing up, sound " << i;
  EXPECT_NEAR(heard[0], 523.25f, 8.f) << "the first tile sounds C5";
  EXPECT_NEAR(heard[9], heard[3], 8.f) << "back on the fourth tile, its note again";
}

}  // namespace
}  // namespace board_test
