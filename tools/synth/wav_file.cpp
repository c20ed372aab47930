/*
 * Builds a 16-bit PCM WAV image in memory, and separately writes finished bytes to disk. The put
 * helpers append fields in file order, so the sequence of calls in encodeWav is the header layout
 * itself.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace synth {
namespace {

void put32(std::vector<uint8_t>& b, uint32_t v) {
  // Lowest byte first whatever the host's byte order: 44100 becomes 44 AC 00 00 in hex.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void putTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> encodeWav(const Clip& clip) {
  const uint32_t channels = static_cast<uint32_t>(clip.channels);
  const uint32_t rate = static_cast<uint32_t>(std::lround(clip.rate));
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 44 header bytes minus 8.
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // integer PCM
  put16(b, static_cast<uint16_t>(channels));
  put32(b, rate);
  // Bytes per second: 176400 for stereo at 44100 Hz.
  put32(b, rate * channels * 2);
  put16(b, static_cast<uint16_t>(channels * 2));
  put16(b, 16);
  putTag(b, "data");
  put32(b, dataBytes);
  for (float s : clip.samples) {
    // Scaling by 32767 maps -1 and 1 to -32767 and 32767, so full scale cannot overflow 16 bits.
    long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
    put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return b;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary file sits in the target's folder, so the rename stays within one file system.
  std::string tmp = path + ".tmp";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace synth
