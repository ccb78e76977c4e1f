#include "engine/audio/sound_decoder.h"

#include "engine/assets/sound_clip.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_sounds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace wb {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::chain_of;
using test::claiming;
using test::OggPageView;
using test::vorbis_bytes;
using namespace std::string_view_literals;

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The stream with the sample rate of its identification header replaced.
Bytes stating_rate(const Bytes& stream, std::uint32_t rate) {
  bool first = true;
  return test::with_pages_rewritten(stream, [&](OggPageView& page) {
    if (!first) return;
    first = false;
    for (size_t i = 0; i < 4; ++i) page.body[12 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
  });
}

// An Ogg page of one packet whose first bytes name another codec.
Bytes ogg_of(std::string_view first_packet) {
  // The capture pattern, version, first page of its stream, then position, serial, sequence number
  // and checksum, all 0, and a table of one segment.
  Bytes page(28, 0);
  std::copy_n("OggS", 4, page.begin());
  page[5] = 0x02;
  page[26] = 1;
  page[27] = static_cast<std::uint8_t>(first_packet.size());
  for (char c : first_packet) page.push_back(static_cast<std::uint8_t>(c));
  return page;
}

struct Case {
  const char* what;
  Bytes bytes;
  std::optional<double> seconds; // nothing: refused
  std::string error = {};
  double tolerance = 1e-9;
};

TEST(SoundDecoderTest, DecodesOggVorbisIntoMonoAndRefusesEveryOtherKindByName) {
  const Bytes minute = vorbis_bytes({.seconds = 60.0, .rate = 8'000, .tone = false});
  const Case cases[] = {
      {"a second at 22,050 Hz", vorbis_bytes({}), 1.0},
      {"half a second of stereo, mixed down", vorbis_bytes({.seconds = 0.5, .rate = 44'100, .channels = 2}), 0.5},
      {"a minute at 8 kHz, as long as allowed", minute, 60.0},
      {"two streams chained", chain_of(vorbis_bytes({.seconds = 0.5}), 2), 1.0},
      {"a FLAC file", bytes_of("fLaC\0\0\0\x22"sv), {}, "a FLAC file, and only Ogg Vorbis is played"},
      {"an MP3 with its tag", bytes_of("ID3\x03\0\0\0\0\0\0"sv), {}, "an MP3 file, and only Ogg Vorbis is played"},
      {"an MP3 without one", Bytes{0xff, 0xfb, 0x90, 0x64, 0, 0}, {}, "an MP3 file"},
      {"a WAV file", bytes_of("RIFF\x24\0\0\0WAVEfmt "sv), {}, "a WAV file, and only Ogg Vorbis is played"},
      {"Ogg Opus", ogg_of("OpusHead\x01\x01"sv), {}, "an Ogg Opus file, and only Ogg Vorbis is played"},
      {"Ogg FLAC",
       ogg_of("\x7f"
              "FLAC\x01\x00"sv),
       {},
       "an Ogg FLAC file"},
      {"an Ogg of no known codec", ogg_of("whatever"), {}, "an Ogg file of an unknown codec"},
      {"an Ogg Vorbis cut inside its headers", Bytes(minute.begin(), minute.begin() + 40), {}, "do not read"},
      {"Vorbis at 96 kHz", stating_rate(vorbis_bytes({}), 96'000), {}, "a sample rate of 96000 Hz, outside 8000"},
      {"Vorbis at 4 kHz", stating_rate(vorbis_bytes({}), 4'000), {}, "a sample rate of 4000 Hz"},
      {"a chain that changes its rate",
       [] {
         Bytes a = vorbis_bytes({.seconds = 0.5, .rate = 22'050, .serial = 1});
         Bytes b = vorbis_bytes({.seconds = 0.5, .rate = 44'100, .serial = 2});
         a.insert(a.end(), b.begin(), b.end());
         return a;
       }(),
       {},
       "a chain of Vorbis streams of different sample rates"},
      {"bytes of no sound", bytes_of("spoken apple"), {}, "not a sound file"},
  };
  for (const Case& c : cases) {
    Result<DecodedPcm> pcm = SoundDecoder::decode(c.bytes);
    if (!c.seconds) {
      ASSERT_FALSE(pcm) << c.what;
      EXPECT_NE(pcm.error().message.find(c.error), std::string::npos) << c.what << ": " << pcm.error().message;
      continue;
    }
    ASSERT_TRUE(pcm) << c.what << ": " << pcm.error().message;
    EXPECT_NEAR(pcm.value().seconds(), *c.seconds, c.tolerance) << c.what;
  }
}

// The limit counts the samples as they are decoded: neither the positions a file's pages state
// nor the length of a chain of streams can raise it, and decoding stops there.
TEST(SoundDecoderTest, StopsAtTheLimitWhateverTheFileSaysOfItsLength) {
  const Bytes twenty_seconds = vorbis_bytes({.seconds = 20.0, .rate = 8'000, .tone = false});
  // 2,700 streams of 20 s: fifteen hours of sound in a few megabytes.
  const Bytes fifteen_hours = chain_of(twenty_seconds, 2'700);
  const Case cases[] = {
      // Positions are trusted for nothing but where the last block of the stream ends.
      {"20 s claiming 3 s", claiming(twenty_seconds, 3.0, 8'000), 20.0, {}, 0.2},
      {"a second beyond the limit",
       vorbis_bytes({.seconds = 61.0, .rate = 8'000, .tone = false}),
       {},
       "longer than 60 s"},
      {"fifteen hours in a chain", fifteen_hours, {}, "longer than 60 s"},
      {"fifteen hours claiming 3 s", claiming(fifteen_hours, 3.0, 8'000), {}, "longer than 60 s"},
  };
  for (const Case& c : cases) {
    Result<DecodedPcm> pcm = SoundDecoder::decode(c.bytes);
    if (!c.seconds) {
      ASSERT_FALSE(pcm) << c.what;
      EXPECT_EQ(pcm.error().message, c.error) << c.what;
      continue;
    }
    ASSERT_TRUE(pcm) << c.what << ": " << pcm.error().message;
    EXPECT_NEAR(pcm.value().seconds(), *c.seconds, c.tolerance) << c.what;
  }
  EXPECT_LE(static_cast<double>(SoundDecoder::k_max_samples) * sizeof(std::int16_t), 6e6)
      << "no sound holds more than some 6 MB of samples";

  // A caller's lower limit holds as well; the decoder's own is the most it can ask for.
  const Bytes second = vorbis_bytes({});
  EXPECT_TRUE(SoundDecoder::decode(second, 1.0));
  Result<DecodedPcm> held = SoundDecoder::decode(second, 0.5);
  ASSERT_FALSE(held);
  EXPECT_EQ(held.error().message, "longer than 0.5 s");
  Result<DecodedPcm> raised = SoundDecoder::decode(vorbis_bytes({.seconds = 61.0, .rate = 8'000, .tone = false}), 1e9);
  ASSERT_FALSE(raised);
  EXPECT_EQ(raised.error().message, "longer than 60 s");
}

TEST(SoundDecoderTest, AClipThatIsRefusedSaysWhyInTheLog) {
  LogCapture log;
  EXPECT_FALSE(SoundDecoder::decode_clip(*SoundClip::from_bytes("apple", bytes_of("fLaC\0\0\0\x22"sv))));
  EXPECT_TRUE(
      log.contains("audio: cannot decode 'apple': a FLAC file, and only Ogg Vorbis is played", LogLevel::Warning));
  EXPECT_FALSE(SoundDecoder::decode_clip(SoundClip{}));
  std::optional<DecodedPcm> pcm = SoundDecoder::decode_clip(*SoundClip::from_bytes("pear", vorbis_bytes({})));
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->rate, 22'050u);
  EXPECT_EQ(pcm->samples.size(), 22'050u);
}

} // namespace
} // namespace wb
