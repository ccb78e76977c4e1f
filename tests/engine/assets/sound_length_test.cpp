/*
 * Compares the length that SoundLength reads from sound bytes with the one their headers were
 * built to state, then checks the limit that SoundClip puts on it. Synthetic bytes from the sound
 * fixture cover the formats and their faults, and files from a real encoder confirm the Vorbis
 * case. Reading has three outcomes: a length, an error for a broken file of a known kind, or
 * success without a length for bytes of another kind. A clip is refused for too great a length or
 * for such an error.
 */
#include "engine/assets/sound_clip.h"
#include "engine/assets/sound_length.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/log_capture.h"
#include "tests/engine/assets/sound_fixture.h"
#include "tests/engine/assets/zip_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wb {
namespace {

using test::joined;
using test::ogg_page;
using test::vorbis_identification;
using test::wav_bytes;
using test::WavHeader;
using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

constexpr std::uint8_t k_first_page = 0x02;
// As an Ogg granule position, all bits set means that no packet ends on the page, so the page
// gives no time.
constexpr std::uint64_t k_no_granule = ~std::uint64_t{0};
constexpr double k_seven_hours = 7 * 3600.0;

// A Vorbis stream at 44.1 kHz whose last page ends at seconds.
Bytes vorbis_stream(std::uint32_t serial, double seconds) {
  // The end position counts samples: 2.5 s gives 110,250. The page before it carries no position,
  // so the length has to come from the last one.
  return joined({ogg_page(serial, 0, vorbis_identification(44'100), k_first_page),
                 ogg_page(serial, k_no_granule, Bytes(300, 7)),
                 ogg_page(serial, static_cast<std::uint64_t>(seconds * 44'100), Bytes(40, 7), 0x04)});
}

// A null error means that the bytes must be accepted. In the first test an empty seconds then asks
// for success without a length; in the limit test seconds goes unused and error is a part of the
// log line.
struct Case {
  const char* what;
  Bytes bytes;
  std::optional<double> seconds; // nothing: no length for this kind of bytes
  const char* error = nullptr;
};

TEST(SoundLengthTest, ReadsTheLengthThatTheHeadersStateWithoutDecoding) {
  // The sv suffix keeps the zero bytes that would end a plain C string. The bytes 0x38 0x01 are a
  // pre-skip of 312 samples, which the expected 96,000 / 48,000 = 2.0 s doesn't take off.
  const Bytes opus_head = test::bytes_of("OpusHead\x01\x02\x38\x01\x80\xbb\0\0\0\0\0"sv);
  // VOC blocks at 8 kHz: the time constant 131 gives 10^6 / (256 - 131) Hz.
  const Bytes voc_sound = test::voc_block(1, joined({{131, 0}, Bytes(8'000, 0x80)}));
  // A count of 0xffff stands for 65,536 samples, 8.192 s at 8 kHz, in a block of 7 bytes; 3,000 of
  // them make 21,000 bytes and nearly 7 h.
  const Bytes voc_silence = test::voc_block(3, {0xff, 0xff, 131});
  // Stereo at 8 kHz: 256,000,000 / (65536 - 49536) / 2 channels.
  const Bytes voc_stereo = test::voc_block(8, {49536 & 0xff, 49536 >> 8, 0, 1});
  // WAV lengths follow from the bytes held when more are claimed: a chunk stating 0xffffffff with
  // 44,100 bytes behind it lasts 1 s, and one stating 7 h with none lasts 0 s. ADPCM at 4 bits
  // gives 11,025 * 2 = 22,050 samples, 1 s at the default rate. Chained Ogg streams add up. In the
  // stereo VOC the type 8 block sets the format for the sound block after it, whose own zero time
  // constant is passed over: 16,000 bytes / (8,000 * 2) = 1 s.
  const Case cases[] = {
      {"a second of mono 16-bit WAV", wav_bytes({}), 1.0},
      {"stereo 8-bit at 8 kHz",
       wav_bytes({.channels = 2, .rate = 8000, .bits = 8, .declared_data_bytes = 4000, .data_bytes = 4000}), 0.25},
      {"ADPCM counted at 4 bits a sample",
       wav_bytes({.format = 0x11, .bits = 4, .declared_data_bytes = 11'025, .data_bytes = 11'025}), 1.0},
      {"a data chunk stating more than the file holds", wav_bytes({.declared_data_bytes = 0xffffffff}), 1.0},
      {"a WAV stating 7 h but holding none of it",
       wav_bytes({.rate = 8000, .bits = 8, .declared_data_bytes = 201'600'000, .data_bytes = 0}), 0.0},
      {"a WAV without its format", wav_bytes({.with_format = false}), std::nullopt, "a WAV without a usable format"},
      {"a WAV of no channels", wav_bytes({.channels = 0}), std::nullopt, "a WAV without a usable format"},
      {"a WAV without data", test::bytes_of("RIFF\x04\0\0\0WAVE"sv), std::nullopt, "a WAV without a data chunk"},
      {"2.5 s of Vorbis", vorbis_stream(1, 2.5), 2.5},
      {"7 h of Vorbis", vorbis_stream(1, k_seven_hours), k_seven_hours},
      {"two chained streams", joined({vorbis_stream(1, 1.0), vorbis_stream(2, k_seven_hours)}), k_seven_hours + 1.0},
      {"garbage between pages", joined({vorbis_stream(1, 1.0), Bytes(100, 'x'), vorbis_stream(2, 2.0)}), 3.0},
      {"Opus, counted at 48 kHz",
       joined({ogg_page(5, 0, opus_head, k_first_page), ogg_page(5, 96'000, Bytes(20, 1), 0x04)}), 2.0},
      {"an Ogg stream of another codec",
       joined({ogg_page(3, 0,
                        test::bytes_of("\x7f"
                                       "FLAC"),
                        k_first_page)}),
       std::nullopt, "an Ogg stream that is neither Vorbis nor Opus"},
      {"an Ogg cut inside its first page", test::bytes_of("OggS spoken apple"), std::nullopt,
       "an Ogg file without a stream"},
      {"a second of AIFF", test::aiff_bytes(1, 44'100, 44'100), 1.0},
      {"an AIFF stating 7 h", test::aiff_bytes(2, 25'200 * 8'000, 8'000), k_seven_hours},
      {"an AIFF at no rate", test::aiff_bytes(1, 44'100, 0), std::nullopt, "an AIFF without a usable format"},
      {"an AIFF without COMM", test::bytes_of("FORM\0\0\0\4AIFF"sv), std::nullopt, "an AIFF without a COMM chunk"},
      {"a second of 8-bit VOC at 8 kHz", test::voc_bytes({voc_sound}), 1.0},
      {"a second of stereo VOC",
       test::voc_bytes({voc_stereo, test::voc_block(1, joined({{0, 0}, Bytes(16'000, 0x80)}))}), 1.0},
      {"3,000 blocks of silence in 21 KB", test::voc_bytes(std::vector<Bytes>(3'000, voc_silence)), 3'000 * 8.192},
      {"a VOC block at no rate", test::voc_bytes({test::voc_block(9, Bytes(20, 0))}), std::nullopt,
       "a VOC block without a usable format"},
      {"bytes of another kind", test::bytes_of("ID3\x03 an MP3 perhaps"), std::nullopt},
  };
  for (const Case& c : cases) {
    Result<std::optional<double>> length = SoundLength::of(c.bytes);
    if (c.error) {
      ASSERT_FALSE(length) << c.what;
      EXPECT_EQ(length.error().message, c.error) << c.what;
      continue;
    }
    ASSERT_TRUE(length) << c.what << ": " << length.error().text();
    // Both sides must agree on having a length before either is dereferenced.
    ASSERT_EQ(length.value().has_value(), c.seconds.has_value()) << c.what;
    if (c.seconds) {
      EXPECT_NEAR(*length.value(), *c.seconds, 1e-6) << c.what;
    }
  }
}

// A file that can't be opened gives an empty vector, which the caller asserts against.
Bytes read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Files of the Vorbis encoder: the build's own sounds, and silence encoded here, 8 kHz mono, the
// way a long clip takes the fewest bytes (ten minutes in some 40 KB).
TEST(SoundLengthTest, ReadsTheLengthsOfRealVorbisFiles) {
  const std::filesystem::path sounds = std::filesystem::path(WORDBLOOM_BINARY_DIR) / "resources" / "Sounds";
  FakeDirectories scratch;
  const std::filesystem::path silence = scratch.root() / "silence.ogg";
  // 600 s * 8,000 samples * 2 bytes is 9,600,000 bytes of zeros. The encoder reads them as raw
  // 16-bit mono, so the test needs a shell that finds head and oggenc.
  const std::string encode = "head -c " + std::to_string(600 * 8000 * 2) +
                             " /dev/zero | oggenc -Q -r -R 8000 -C 1 -B 16 -q -1 -o '" + silence.string() + "' -";
  // The pipeline's status is that of oggenc, its last command.
  ASSERT_EQ(std::system(encode.c_str()), 0) << encode;
  for (auto [file, seconds] : {std::pair{sounds / "MainMenuMusic.ogg", 24.0}, std::pair{sounds / "Click.ogg", 0.12},
                               std::pair{silence, 600.0}}) {
    Bytes bytes = read_bytes(file);
    ASSERT_FALSE(bytes.empty()) << file;
    Result<std::optional<double>> length = SoundLength::of(bytes);
    ASSERT_TRUE(length && length.value()) << file;
    EXPECT_NEAR(*length.value(), seconds, 0.01) << file;
    // The ten minutes of silence must be refused for their length, however few bytes they take.
    EXPECT_EQ(SoundClip::from_bytes("x", bytes).has_value(), seconds <= SoundClip::k_max_seconds) << file;
  }
}

TEST(SoundLengthTest, ClipsBeyondTheLimitOrWithUnreadableHeadersAreRefusedWithALogLine) {
  // The limit itself is allowed and 121 s is not; 121 * 44,100 bytes of mono 16-bit sound at
  // 22,050 Hz last exactly that long.
  const Case cases[] = {
      {"as long as allowed", vorbis_stream(1, SoundClip::k_max_seconds), {}, nullptr},
      {"7 h of Vorbis", vorbis_stream(1, k_seven_hours), {}, "sound 'x' refused: 25200 s long"},
      {"a second beyond",
       wav_bytes({.declared_data_bytes = 121 * 44'100, .data_bytes = 121 * 44'100}),
       {},
       "sound 'x' refused: 121 s long"},
      {"an unreadable Ogg", test::bytes_of("OggS spoken apple"), {}, "sound 'x' refused: an Ogg file without"},
      {"bytes the audio layer judges", Bytes{1, 2, 3, 4}, {}, nullptr},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps a line logged by an earlier one from satisfying the
    // check.
    LogCapture log;
    std::optional<SoundClip> clip = SoundClip::from_bytes("x", c.bytes);
    EXPECT_EQ(clip.has_value(), c.error == nullptr) << c.what;
    if (c.error) {
      EXPECT_TRUE(log.contains(c.error, LogLevel::Warning)) << c.what;
    }
  }
}

} // namespace
} // namespace wb
