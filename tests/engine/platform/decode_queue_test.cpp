// The raster decode queue: every job's result is what decoding on the spot gives, with
// workers or with none (the caller runs the jobs), and a queue dropped with jobs still
// waiting or running neither hangs nor crashes.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "eng/platform/internal/decode_queue.hpp"
#include "eng/platform/internal/png_memory.hpp"

using namespace eng;
using namespace eng::detail;

namespace {

// A w x h PNG whose pixels depend on `seed`.
std::string pngOf(int w, int h, int seed) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h * 4; ++i) rgba.push_back(uint8_t(i * 31 + seed * 7));
  std::string png, error;
  EXPECT_TRUE(encodePng(rgba.data(), w, h, png, error)) << error;
  return png;
}

TEST(DecodeQueue, ResultsAreThoseOfDecodingAtOnceWithAndWithoutWorkers) {
  for (int workers : {0, 1, 2}) {
    SCOPED_TRACE(workers);
    DecodeQueue queue(workers);
    EXPECT_EQ(queue.threaded(), workers > 0);
    std::vector<std::string> files;
    std::vector<std::future<DecodeQueue::Result>> results;
    for (int i = 0; i < 12; ++i) {
      files.push_back(pngOf(20 + i, 9 + i, i));
      results.push_back(queue.decode(files.back()));
    }
    results.push_back(queue.decode("not a PNG"));
    queue.helpOut();  // with no worker, the jobs run here
    for (int i = 0; i < 12; ++i) {
      DecodeQueue::Result r = results[i].get();
      Texture want;
      std::string error;
      ASSERT_TRUE(decodePng(files[i], want, error));
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(r.texture.w, want.w);
      EXPECT_EQ(r.texture.h, want.h);
      EXPECT_TRUE(r.texture.pixels == want.pixels) << "file " << i;
    }
    DecodeQueue::Result bad = results.back().get();
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.empty());
  }
}

TEST(DecodeQueue, DroppedWithJobsWaitingItFinishesWhatRunsAndForgetsTheRest) {
  const std::string big = pngOf(512, 512, 3);
  for (int round = 0; round < 10; ++round) {
    std::vector<std::future<DecodeQueue::Result>> results;
    {
      DecodeQueue queue(2);
      for (int i = 0; i < 16; ++i) results.push_back(queue.decode(big));
    }
    // Each job either ran to its end or was dropped: no future is left waiting forever.
    for (auto& r : results) {
      ASSERT_EQ(r.wait_for(std::chrono::seconds(0)), std::future_status::ready);
      try {
        EXPECT_TRUE(r.get().ok);
      } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::broken_promise);
      }
    }
  }
}

}  // namespace
