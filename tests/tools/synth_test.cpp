// The sound synthesiser: file formats, envelopes, filters, loops, determinism, and the
// finished clips of the game's own recipes (levels, edges, lengths, the audio table).
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "audio_table.hpp"
#include "dsp.hpp"
#include "music.hpp"
#include "notes.hpp"
#include "ogg_file.hpp"
#include "pack_writer.hpp"
#include "recipe.hpp"
#include "render.hpp"
#include "voice.hpp"
#include "wav_file.hpp"

namespace {

using nlohmann::json;

// Little-endian read. The bytes promote to int, so the top one is cast first: shifting 128 or more
// left by 24 would not fit a signed int. The caller makes sure that at + 3 is inside the vector.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
// Samples start after the 44-byte header. The index counts single 16-bit samples across all
// channels, not frames, so index 3 reads bytes 50 and 51.
int16_t sampleAt(const std::vector<uint8_t>& b, size_t index) { return static_cast<int16_t>(le16(b, 44 + 2 * index)); }

// A missing file reads as empty input, which json::parse rejects by throwing, so a wrong path
// cannot pass for an empty table.
json readJsonFile(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// Parsed on the first call and then shared by reference. Callers may take begin() and end() from
// separate calls because both come from the same vector.
const std::vector<synth::Recipe>& gameRecipes() {
  static const std::vector<synth::Recipe> recipes =
      synth::readRecipes(readJsonFile(LINKFALL_SOURCE_DIR "/assets/audio_recipes.json"));
  return recipes;
}

// Keyed by name alone, so recipes sharing a name would share the first one's clip. References stay
// valid as the cache grows because std::map does not move its nodes.
const synth::Clip& renderedGameClip(const synth::Recipe& r) {
  static std::map<std::string, synth::Clip> cache;
  auto it = cache.find(r.name);
  if (it == cache.end()) it = cache.emplace(r.name, synth::renderRecipe(r)).first;
  return it->second;
}

// Root mean square of the samples from index `from` on, over all channels together. `from` must be
// below the size, or the division is by zero or by a wrapped count.
float rmsOf(const std::vector<float>& s, size_t from) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += s[i] * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from)));
}

// ---- WAV files ----

TEST(WavFile, HeaderDescribesTheSamples) {
  struct Case { int channels; float rate; size_t frames; };
  for (Case c : {Case{1, 44100.f, 441}, Case{2, 44100.f, 1000}, Case{1, 32000.f, 7}}) {
    synth::Clip clip;
    clip.channels = c.channels;
    clip.rate = c.rate;
    clip.resizeFrames(c.frames);
    std::vector<uint8_t> b = synth::encodeWav(clip);
    SCOPED_TRACE(c.channels);
    // Two bytes per sample: 1000 stereo frames make 1000 * 2 * 2 = 4000 data bytes and a 4044-byte
    // file.
    uint32_t data = static_cast<uint32_t>(c.frames * c.channels * 2);
    ASSERT_EQ(b.size(), 44u + data);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first eight bytes, the tag and the size itself: 44 + data - 8 =
    // 36 + data.
    EXPECT_EQ(le32(b, 4), 36u + data);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1u);
    EXPECT_EQ(le16(b, 22), c.channels);
    EXPECT_EQ(le32(b, 24), static_cast<uint32_t>(c.rate));
    // Bytes per second: 44100 stereo frames of 4 bytes are 176400. The block size checked next is
    // those 4 bytes of one frame.
    EXPECT_EQ(le32(b, 28), static_cast<uint32_t>(c.rate) * c.channels * 2);
    EXPECT_EQ(le16(b, 32), c.channels * 2);
    EXPECT_EQ(le16(b, 34), 16u);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(le32(b, 40), data);
  }
}

TEST(WavFile, SamplesAreRoundedAndClamped) {
  synth::Clip clip;
  clip.samples = {0.f, 0.5f, -0.5f, 1.f, -1.f, 1.7f, -3.f};
  std::vector<uint8_t> b = synth::encodeWav(clip);
  // The scale is 32767 both ways, so -1 gives -32767 and not -32768. 0.5 * 32767 = 16383.5 rounds
  // away from zero to 16384, and 1.7 and -3 are clamped to full scale.
  const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(sampleAt(b, i), expected[i]) << "sample " << i;
}

// ---- Building blocks ----

// ---- Ogg Vorbis files ----

// Decodes a whole Ogg Vorbis file image with libvorbisfile: interleaved floats.
struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;
};
// Reads from memory through callbacks. If the stream cannot be opened the result keeps zero
// channels and no samples, so a caller's size check fails instead of the decoder crashing. No
// close callback is set, because the reader is a local that needs no closing.
Decoded decodeOgg(const std::vector<uint8_t>& bytes) {
  struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
  } reader{&bytes};
  ov_callbacks io{};
  // Follows fread: copies at most what is left and returns whole items, so 0 marks the end of the
  // data.
  io.read_func = [](void* out, size_t size, size_t count, void* src) -> size_t {
    auto& r = *static_cast<Reader*>(src);
    const size_t n = std::min(size * count, r.bytes->size() - r.pos);
    std::memcpy(out, r.bytes->data() + r.pos, n);
    r.pos += n;
    return n / size;
  };
  // libvorbisfile needs working seek and tell to treat the source as seekable. The offset is
  // relative to the start, the current position or the end, as with fseek.
  io.seek_func = [](void* src, ogg_int64_t offset, int whence) -> int {
    auto& r = *static_cast<Reader*>(src);
    const auto base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(r.pos) : ogg_int64_t(r.bytes->size());
    r.pos = size_t(base + offset);
    return 0;
  };
  io.tell_func = [](void* src) -> long { return long(static_cast<Reader*>(src)->pos); };
  OggVorbis_File file;
  Decoded d;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, io) != 0) return d;
  d.channels = ov_info(&file, -1)->channels;
  d.rate = ov_info(&file, -1)->rate;
  float** pcm;
  int section;
  long n;
  // Returns the frames decoded per channel, 0 at the end and a negative value on an error, so a
  // damaged stream shows up as too few samples. The separate channel buffers are interleaved here
  // to match the order of Clip::samples.
  while ((n = ov_read_float(&file, &pcm, 4096, &section)) > 0)
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
  ov_clear(&file);
  return d;
}

// Takes frame numbers and doubles them, so both sides must be stereo and hold at least toFrame
// frames. The music test asserts equal sample counts before calling it.
float largestError(const Decoded& d, const synth::Clip& c, size_t fromFrame, size_t toFrame) {
  float e = 0;
  for (size_t i = fromFrame * 2; i < toFrame * 2; ++i) e = std::max(e, std::fabs(d.samples[i] - c.samples[i]));
  return e;
}

TEST(OggFile, MusicDecodesToExactlyItsFramesCloseToTheSource) {
  for (const synth::Recipe& r : gameRecipes()) {
    if (r.type != synth::ClipType::Music) continue;
    SCOPED_TRACE(r.name);
    const synth::Clip& c = renderedGameClip(r);
    const std::vector<uint8_t> ogg = synth::encodeOgg(c);
    ASSERT_GT(ogg.size(), 4u);
    EXPECT_EQ(std::memcmp(ogg.data(), "OggS", 4), 0);
    // A few hundred kB where 16-bit PCM takes 4 bytes a frame.
    EXPECT_LT(ogg.size(), c.frames() * 4 / 8);
    const Decoded d = decodeOgg(ogg);
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    ASSERT_EQ(d.samples.size(), c.samples.size()) << "no padding or lost frames at either end";
    // The loop's ends are as faithful as its middle: nothing is faded or smeared where it
    // wraps (the source's peak is about 0.35).
    const size_t n = c.frames(), edge = 2048;
    // The 4096 frames around the middle set the yardstick for the two ends. The 0.03 floor keeps a
    // very accurate middle from making the ends' limit too strict: a middle error of 0.02 still
    // allows 0.03, while 0.05 allows 0.05.
    const float middle = largestError(d, c, n / 2 - edge, n / 2 + edge);
    EXPECT_LT(middle, 0.06f);
    EXPECT_LT(largestError(d, c, 0, edge), std::max(middle, 0.03f));
    EXPECT_LT(largestError(d, c, n - edge, n), std::max(middle, 0.03f));
  }
}

TEST(OggFile, SameClipSameBytes) {
  synth::Clip c;
  c.channels = 2;
  c.resizeFrames(44100);
  // i / 2 is the frame number, so both channels carry the same sine, about 440 Hz at 44100 frames
  // a second.
  for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = 0.3f * std::sin(float(i / 2) * 0.0627f);
  const std::vector<uint8_t> a = synth::encodeOgg(c);
  EXPECT_FALSE(a.empty());
  // Encoding again must give the same bytes, which rules out anything random in the file, such as
  // a stream serial number drawn anew each time.
  EXPECT_EQ(a, synth::encodeOgg(c));
  EXPECT_EQ(decodeOgg(a).samples.size(), c.samples.size());
}

TEST(Envelope, EndsAtZeroAfterRelease) {
  struct Case { synth::Adsr env; float gate; };
  // Each envelope is attack, decay, sustain, release in seconds, except sustain, which is a level.
  // In the last case attack and decay end at 0.021 s, before the gate closes at 0.03 s, so the
  // release starts from silence.
  const Case cases[] = {
      {{0.01f, 0.1f, 0.6f, 0.2f}, 0.5f},     // released while sustaining
      {{0.3f, 0.1f, 0.6f, 0.1f}, 0.05f},     // released in the middle of the attack
      {{0.001f, 0.02f, 0.0f, 0.03f}, 0.03f},  // percussive: decays to nothing while held
  };
  for (const Case& c : cases) {
    // The release runs from the gate whatever stage was reached: the second case ends at 0.05 +
    // 0.1 = 0.15 s although its attack alone would take 0.3 s.
    float end = c.gate + c.env.release;
    EXPECT_FLOAT_EQ(synth::adsrLevel(c.env, c.gate, end), 0.f);
    EXPECT_FLOAT_EQ(synth::adsrLevel(c.env, c.gate, end + 1.f), 0.f);
    EXPECT_FLOAT_EQ(synth::adsrLevel(c.env, c.gate, 0.f), 0.f);
    // No jump at the release: the level just after the gate continues from just before.
    float before = synth::adsrLevel(c.env, c.gate, c.gate - 1e-4f);
    float after = synth::adsrLevel(c.env, c.gate, c.gate + 1e-4f);
    // The two times are 0.2 ms apart, so the tolerance only has to cover the envelope's own slope.
    // Releasing the second case from its sustain level of 0.6, instead of from the level its
    // attack had reached, would exceed it.
    EXPECT_NEAR(before, after, 0.02f);
  }
}

TEST(Filters, PassWhatTheyShouldAndCutTheRest) {
  const float rate = 44100.f;
  struct Case { synth::FilterKind kind; float cutoff, inHz; bool passes; };
  const Case cases[] = {
      {synth::FilterKind::LowPass, 500.f, 100.f, true},    {synth::FilterKind::LowPass, 500.f, 5000.f, false},
      {synth::FilterKind::HighPass, 2000.f, 8000.f, true}, {synth::FilterKind::HighPass, 2000.f, 150.f, false},
      {synth::FilterKind::SoftLowPass, 300.f, 60.f, true}, {synth::FilterKind::SoftLowPass, 300.f, 9000.f, false},
      {synth::FilterKind::BandPass, 1000.f, 1000.f, true}, {synth::FilterKind::BandPass, 1000.f, 9000.f, false},
  };
  for (const Case& c : cases) {
    synth::Voice v;
    // Equal ends mean no sweep, and the envelope is full level for the whole gate, so any loss in
    // the output comes from the filter.
    v.freqFrom = v.freqTo = c.inHz;
    v.gate = 0.3f;
    v.env = {0.f, 0.f, 1.f, 0.f};
    v.filter = c.kind;
    v.cutoffFrom = v.cutoffTo = c.cutoff;
    v.q = 0.707f;
    synth::Clip clip;
    clip.rate = rate;
    renderVoice(v, clip);
    // Skips the first 0.1 s of the 0.3 s voice. 0.7071 is the RMS of a full-scale sine, so the
    // ratio is the filter's gain at the input frequency.
    float ratio = rmsOf(clip.samples, 4410) / 0.7071f;  // after the filter has settled
    SCOPED_TRACE(::testing::Message() << "cutoff " << c.cutoff << " input " << c.inHz);
    if (c.passes) EXPECT_GT(ratio, 0.6f);
    else EXPECT_LT(ratio, 0.15f);
  }
}

TEST(Noise, SameSeedSameSequenceOtherSeedOther) {
  synth::Noise a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 64; ++i) {
    float x = a.next();
    EXPECT_EQ(x, b.next());
    // Once a difference is found the short circuit stops drawing from c, while a and b still
    // advance together on every turn.
    differs = differs || x != c.next();
    EXPECT_GE(x, -1.f);
    EXPECT_LE(x, 1.f);
  }
  EXPECT_TRUE(differs);
}

TEST(Notes, NamesToNumbers) {
  // The octave goes with the letter before the accidental is applied: Cb4 is 60 - 1 = 59 and B#3
  // is 59 + 1 = 60. Text that is not a whole note name gives -1, including a valid name with
  // something after it, as in C4x.
  const std::pair<const char*, int> cases[] = {
      {"A4", 69}, {"C4", 60}, {"C#3", 49}, {"Bb2", 46}, {"Cb4", 59}, {"B#3", 60},
      {"H4", -1}, {"C", -1}, {"C4x", -1}, {"", -1}};
  for (auto [name, midi] : cases) EXPECT_EQ(synth::noteNumber(name), midi) << name;
  EXPECT_NEAR(synth::parseHz("A4"), 440.0, 1e-9);
  EXPECT_NEAR(synth::parseHz("A5"), 880.0, 1e-9);
  EXPECT_NEAR(synth::parseHz("261.5"), 261.5, 1e-9);
}

TEST(Notes, ChordNames) {
  struct Case { const char* name; int root; std::vector<int> tones; };
  // Roots count semitones up from C, and tones count semitones up from the root: Am7 is 9 with 0,
  // 3, 7, 10, that is A, C, E, G. An unknown quality fails as a whole, so Cmaj9 gives -1 and no
  // tones rather than a plain C chord.
  const Case cases[] = {{"Am7", 9, {0, 3, 7, 10}}, {"Fmaj7", 5, {0, 4, 7, 11}}, {"Bb", 10, {0, 4, 7}},
                        {"Gsus4", 7, {0, 5, 7}},   {"C", 0, {0, 4, 7}},         {"Xm", -1, {}},
                        {"Cmaj9", -1, {}}};
  for (const Case& c : cases) {
    synth::Chord ch = synth::parseChord(c.name);
    EXPECT_EQ(ch.root, c.root) << c.name;
    EXPECT_EQ(ch.intervals, c.tones) << c.name;
  }
}

// ---- Recipes and finishing ----

TEST(Recipe, NotesMakeOneVoicePerNoteSteppedInTime) {
  json presets = {{"bell", {{"wave", "triangle"}, {"gate", 0.2}}}};
  std::vector<synth::Voice> out;
  synth::readVoices(json{{"use", "bell"}, {"notes", {"C5", "E5", "G5"}}, {"start", 0.1}, {"step", 0.05}}, presets, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].wave, synth::Wave::Triangle);
  // The third note starts two steps after the first: 0.1 + 2 * 0.05 = 0.2 s. Its wave comes from
  // the preset, as the entry itself names none.
  EXPECT_FLOAT_EQ(out[2].start, 0.2f);
  EXPECT_NEAR(out[1].freqFrom, synth::noteHz(76), 1e-9);
  // Unknown preset and wave names must throw, not fall back to a default sound.
  EXPECT_THROW(synth::readVoices(json{{"use", "nope"}}, presets, out), std::runtime_error);
  EXPECT_THROW(synth::readVoices(json{{"wave", "pulse"}}, presets, out), std::runtime_error);
}

TEST(Render, LoopFoldsTheTailOntoTheStart) {
  // A sustained note that straddles the loop end must continue at the loop start.
  json song = json::parse(R"({"id": 99, "name": "music_99_t", "bpm": 120, "bars": 1, "chords": ["C"],
    "tracks": [{"play": "melody", "use": "tone", "notes": "-:3.5 C5:1", "legato": 1.0}]})");
  // At 120 bpm a beat is 0.5 s, so the note starts after 3.5 beats at 1.75 s and lasts until 2.25
  // s, a quarter of a second past the loop's end. The flat sustain keeps it loud there.
  json presets = {{"tone", {{"wave", "sine"}, {"adsr", {0.001, 0.0, 1.0, 0.001}}}}};
  synth::Recipe r = synth::readSong(song, presets);
  synth::Clip clip = synth::renderRecipe(r);
  // One bar of four beats is exactly 2 s: the overhanging tail must not lengthen the clip.
  ASSERT_EQ(clip.frames(), static_cast<size_t>(2.0f * clip.rate));
  // The first 2000 stereo frames, about 45 ms, lie well inside the quarter second that wraps
  // round. Nothing else in the song sounds there, so any level comes from the folded tail.
  std::vector<float> head(clip.samples.begin(), clip.samples.begin() + 2000 * 2);
  EXPECT_GT(rmsOf(head, 0), 0.1f) << "the part of the note past the loop end is missing from the start";
}

TEST(Render, SameRecipeSameBytes) {
  for (const synth::Recipe& r : gameRecipes()) {
    if (r.type == synth::ClipType::Music) continue;
    // A fresh render is compared with the cached one, so state carried over from one render to the
    // next, such as a noise generator that is not reseeded, would show.
    EXPECT_EQ(synth::encodeWav(synth::renderRecipe(r)), synth::encodeWav(renderedGameClip(r))) << r.name;
  }
}

TEST(PackWriter, RendersOnlyWhatChangedOrWentMissing) {
  namespace fs = std::filesystem;
  fs::path out = fs::path(LINKFALL_BINARY_DIR) / "synth_pack_writer_test";
  // Clips left by an interrupted run would count as already written and upset the first expected
  // count.
  fs::remove_all(out);
  json presets = json::object();
  auto recipe = [&](const char* name, double hz) {
    synth::Recipe r;
    r.name = name;
    // The source text includes the frequency, so changing 660 to 880 changes both the voices and
    // the text that describes them.
    r.source = std::string(name) + std::to_string(hz);
    synth::readVoices(json{{"freq", hz}, {"gate", 0.05}}, presets, r.voices);
    return r;
  };
  std::vector<synth::Recipe> recipes = {recipe("sfx_1_a", 440), recipe("sfx_2_b", 660)};
  // writeClips returns how many clips it rendered. The calls build on each other: 2 into an empty
  // folder, 0 when nothing changed, then 1 for each single change.
  EXPECT_EQ(synth::writeClips(recipes, out.string()), 2);
  EXPECT_TRUE(fs::exists(out / "audio" / "sfx_2_b.wav"));
  EXPECT_EQ(synth::writeClips(recipes, out.string()), 0);
  recipes[1] = recipe("sfx_2_b", 880);
  EXPECT_EQ(synth::writeClips(recipes, out.string()), 1) << "an edited recipe must be rendered again";
  // The recipe is unchanged here, so only noticing that the file itself is gone can bring the clip
  // back.
  fs::remove(out / "audio" / "sfx_1_a.wav");
  EXPECT_EQ(synth::writeClips(recipes, out.string()), 1) << "a deleted clip must be rendered again";
  fs::remove_all(out);
}

TEST(PackWriter, MusicIsWrittenAsOggInPlaceOfAnOlderWav) {
  namespace fs = std::filesystem;
  fs::path out = fs::path(LINKFALL_BINARY_DIR) / "synth_pack_writer_music_test";
  fs::remove_all(out);
  synth::Recipe r;
  r.name = "music_15_x";
  r.type = synth::ClipType::Music;
  r.channels = 2;
  r.loopSeconds = 0.5f;
  r.source = "music_15_x";
  synth::readVoices(json{{"freq", 220}, {"gate", 0.2}}, json::object(), r.voices);
  fs::create_directories(out / "audio");
  // The temporary stream closes at the end of this statement, so the old file is complete on disk
  // before writeClips runs.
  std::ofstream(out / "audio" / "music_15_x.wav") << "RIFF from an older build";
  EXPECT_EQ(synth::writeClips({r}, out.string()), 1);
  EXPECT_TRUE(fs::exists(out / "audio" / "music_15_x.ogg"));
  EXPECT_FALSE(fs::exists(out / "audio" / "music_15_x.wav")) << "two clips of one name in the pack";
  std::ifstream in(out / "audio" / "music_15_x.ogg", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The clip is as long as its loop, not its voice: 0.5 s is 22050 frames, or 44100 stereo
  // samples, although the only note is held for 0.2 s.
  EXPECT_EQ(decodeOgg(bytes).samples.size(), size_t(std::lround(0.5 * 44100)) * 2);
  fs::remove_all(out);
}

TEST(GameSounds, EffectsArePeakNormalisedShortAndSilentAtTheEdges) {
  for (const synth::Recipe& r : gameRecipes()) {
    if (r.type != synth::ClipType::Effect) continue;
    const synth::Clip& c = renderedGameClip(r);
    SCOPED_TRACE(r.name);
    // Mono is asserted first because the edge checks look at one sample at each end and the mean
    // at channel 0 only.
    ASSERT_EQ(c.channels, 1);
    EXPECT_EQ(c.rate, 44100.f);
    // Peak in decibels relative to full scale; the allowed range of -6 to -3 dB is a peak of about
    // 0.50 to 0.71. A silent clip gives minus infinity and fails here.
    EXPECT_NEAR(20.f * std::log10(synth::peak(c)), r.peakDb, 0.05f);
    EXPECT_LE(r.peakDb, -3.f);  // headroom for several effects at once
    EXPECT_GE(r.peakDb, -6.f);
    EXPECT_GT(c.seconds(), 0.01f);
    EXPECT_LT(c.seconds(), 4.f);
    // 1e-4 is about three 16-bit steps, too small a jump to click when the clip starts or stops.
    EXPECT_LT(std::fabs(c.samples.front()), 1e-4f);
    EXPECT_LT(std::fabs(c.samples.back()), 1e-4f);
    // A mean away from zero is a constant offset, which would use up headroom and add a step at
    // the edges.
    EXPECT_LT(std::fabs(synth::meanOf(c, 0)), 0.005f);
  }
}

TEST(GameSounds, MusicLoopsAreQuieterAndJoinWithoutAJump) {
  int loops = 0;
  for (const synth::Recipe& r : gameRecipes()) {
    if (r.type != synth::ClipType::Music) continue;
    ++loops;
    const synth::Clip& c = renderedGameClip(r);
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.channels, 2);
    EXPECT_GE(c.seconds(), 30.f);
    EXPECT_LE(c.seconds(), 40.f);
    EXPECT_EQ(c.frames(), static_cast<size_t>(std::lround(r.loopSeconds * c.rate)));
    EXPECT_LT(synth::peak(c), 0.5f);
    size_t n = c.frames();
    for (int ch = 0; ch < 2; ++ch) {
      EXPECT_LT(std::fabs(synth::meanOf(c, ch)), 0.002f);
      // The wrap from the last frame to the first is no bigger a step than the loop's
      // own steps usually are.
      std::vector<float> steps;
      for (size_t i = 1; i < n; ++i) steps.push_back(std::fabs(c.samples[i * 2 + ch] - c.samples[(i - 1) * 2 + ch]));
      // Puts the 99th percentile step at its sorted place without sorting the rest. The wrap is
      // held to that value and not to the largest step, so one stray jump in the loop cannot
      // excuse a jump at the join.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      float wrap = std::fabs(c.samples[ch] - c.samples[(n - 1) * 2 + ch]);
      EXPECT_LE(wrap, steps[steps.size() * 99 / 100]);
    }
  }
  // Without this count the test would pass with no music recipes at all.
  EXPECT_EQ(loops, 2);
}

TEST(GameSounds, EverySoundIdHasOneClipAndTheTableMatches) {
  std::set<int> ids;
  std::set<std::string> names;
  for (const synth::Recipe& r : gameRecipes()) {
    EXPECT_TRUE(ids.insert(r.id).second) << "duplicate id " << r.id;
    EXPECT_TRUE(names.insert(r.name).second) << "duplicate name " << r.name;
    // The underscore after the number keeps ids apart: without it, id 1 would accept a name
    // starting with sfx_15. rfind from position 0 can match only at the very start.
    std::string prefix = (r.type == synth::ClipType::Music ? "music_" : "sfx_") + std::to_string(r.id) + "_";
    EXPECT_EQ(r.name.rfind(prefix, 0), 0u) << r.name;
  }
  std::set<int> wanted = {30, 31, 32, 1005};  // 30-32: the result's stars landing
  for (int id = 1; id <= 22; ++id) wanted.insert(id);
  // Comparing whole sets catches a missing sound as well as an id not listed here.
  EXPECT_EQ(ids, wanted);
  for (int id : {15, 16}) {
    auto it = std::find_if(gameRecipes().begin(), gameRecipes().end(), [id](const auto& r) { return r.id == id; });
    // Asserted, not just expected, because the next line dereferences the iterator.
    ASSERT_NE(it, gameRecipes().end());
    EXPECT_EQ(it->type, synth::ClipType::Music) << id;
  }
  // Compares parsed values, so spacing and key order in the file do not matter, but the order of
  // array entries does.
  EXPECT_EQ(readJsonFile(LINKFALL_SOURCE_DIR "/assets/configs/Audio.json"), synth::audioTable(gameRecipes()))
      << "assets/configs/Audio.json is out of date: run linkfall_synth --audio-table";
}

}  // namespace
