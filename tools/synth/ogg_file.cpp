/*
 * Encodes a clip as a complete Ogg Vorbis file in memory. encodeOgg builds one Encoder, whose
 * libvorbis and libogg state is shared by all the steps, and the steps append their pages to the
 * same vector. The order matters: headers first, then the samples in chunks, then a feed of zero
 * frames that ends the stream, then a last flush. Samples become blocks, blocks become packets and
 * packets become pages, so a chunk's data may come out during a later feed.
 */
#include "ogg_file.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr int kSerial = 0x4C4B4631;  // any fixed value: same clip, same bytes
constexpr size_t kChunkFrames = 4096;

void append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis' state, released in reverse order of creation.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Stays false when libvorbis refuses the settings; the destructor then clears info alone, as
  // nothing else was initialised.
  bool ready = false;

  Encoder(const Clip& clip, float quality) {
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, clip.channels, std::lround(clip.rate), quality) != 0) return;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "linkfall_synth");
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, kSerial);
    ready = true;
  }
  ~Encoder() {
    if (ready) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
      vorbis_comment_clear(&comment);
    }
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // The three header packets, flushed so the audio starts on a page of its own.
  void writeHeaders(std::vector<uint8_t>& out) {
    // A decoder needs these packets in exactly this order: identification, comments, codebooks.
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);
  }

  // Hands `frames` frames (0: the end of the clip) to the encoder and writes the pages
  // that became complete.
  void feed(const Clip& clip, size_t first, size_t frames, std::vector<uint8_t>& out) {
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, int(frames));
      // The clip is interleaved while libvorbis wants one array per channel: in stereo, frame 5 of
      // channel 1 is read from sample 11.
      for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < clip.channels; ++c)
          buffer[c][f] = std::clamp(clip.samples[(first + f) * size_t(clip.channels) + size_t(c)], -1.f, 1.f);
    }
    // A count of 0 tells libvorbis that the input has ended, which marks the last packet and fixes
    // the final granule position.
    vorbis_analysis_wrote(&dsp, int(frames));
    // No block comes out until enough samples are buffered, so a feed may write nothing.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) != 0) append(out, page);
      }
    }
  }

  // Unlike pageout, flush also emits a page that is not yet full.
  void finish(std::vector<uint8_t>& out) {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);
  }
};

}  // namespace

std::vector<uint8_t> encodeOgg(const Clip& clip, float quality) {
  Encoder enc(clip, quality);
  if (!enc.ready) return {};
  std::vector<uint8_t> out;
  enc.writeHeaders(out);
  const size_t frames = clip.frames();
  // 10000 frames go in as 4096, 4096 and 1808.
  for (size_t at = 0; at < frames; at += kChunkFrames) enc.feed(clip, at, std::min(kChunkFrames, frames - at), out);
  enc.feed(clip, frames, 0, out);
  enc.finish(out);
  return out;
}

}  // namespace synth
