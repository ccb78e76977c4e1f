#include "host/measured_recording_backend.h"

#include "engine/assets/content_bundle.h"
#include "engine/assets/sound_clip.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_sounds.h"
#include "host/mixer_audio_backend.h"
#include "tests/host/build_tree_paths.h"
#include "tests/host/dummy_mixer_test.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace wb::host {
namespace {

TEST(MeasuredRecordingBackend, ClipsLastAsLongAsTheyDecodeAndOtherBytesAreRefused) {
  MeasuredRecordingBackend backend;
  auto word = backend.load(*SoundClip::from_bytes("word", wb::test::vorbis_bytes({.seconds = 1.25})));
  ASSERT_TRUE(word);
  EXPECT_NEAR(word->length_seconds, 1.25f, 1e-4f);
  EXPECT_FALSE(backend.load(*SoundClip::from_bytes("noise", {1, 2, 3, 4, 5, 6, 7, 8})));
  EXPECT_FALSE(backend.load(SoundClip{}));
  // A length the clip already carries is kept.
  SoundClip measured = *SoundClip::from_bytes("measured", wb::test::vorbis_bytes({.seconds = 0.5}));
  measured.set_length_seconds(3.0f);
  auto kept = backend.load(measured);
  ASSERT_TRUE(kept);
  EXPECT_FLOAT_EQ(kept->length_seconds, 3.0f);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of a bundle's entries.
std::vector<std::string> entry_names(const std::filesystem::path& file) {
  std::vector<std::string> names;
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  // An archive that does not open gives an empty list. The caller must check for that, or its loop
  // would pass without comparing a sound.
  if (!archive) return names;
  // The name belongs to the archive, so it is copied into a string before zip_close. An entry for
  // which libzip returns null is left out.
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  zip_close(archive);
  return names;
}

// Compares the headless runner's lengths with what the window's mixer decodes.
class MixerLengthTest : public test::DummyMixerTest {
protected:
  void expect_same_length(const SoundClip& clip) {
    // Puts the clip's name in a failure message, since the callers run this over many clips in a
    // loop.
    SCOPED_TRACE(clip.name());
    auto decoded = mixer->load(clip);
    auto read = backend.load(clip);
    // A failed assertion leaves only this helper, so the caller's loop still goes on to the next
    // clip.
    ASSERT_TRUE(decoded && read);
    // Well within a frame, so that no sound ends on another frame than the window's would.
    EXPECT_NEAR(read->length_seconds, decoded->length_seconds, 1e-3f);
  }

  MeasuredRecordingBackend backend;
};

TEST_F(MixerLengthTest, VorbisLengthsAgreeWithWhatTheMixerDecodes) {
  for (double seconds : {0.05, 0.5, 1.37, 2.0, 7.3})
    expect_same_length(
        *SoundClip::from_bytes("word " + std::to_string(seconds), wb::test::vorbis_bytes({.seconds = seconds})));
}

// A second of a tone in another format, as FFmpeg's encoders write it: files the mixer's own
// decoders would read in full, whatever their length.
std::vector<std::uint8_t> encoded_by_ffmpeg(const std::filesystem::path& file, const std::string& codec) {
  const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=22050:"
                              "duration=1 -ac 1 -c:a " +
                              codec + " '" + file.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  return read_file(file);
}

// What the probes of a hostile user put in a category as its word clips: every one reaches the
// window's loader and the headless runner's, which refuse or measure it alike.
TEST_F(MixerLengthTest, OtherFormatsAndFilesThatLieAboutTheirLengthAreRefusedOrMeasuredAlike) {
  FakeDirectories scratch;
  const std::vector<std::uint8_t> twenty_seconds =
      wb::test::vorbis_bytes({.seconds = 20.0, .rate = 8'000, .tone = false});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* refusal; // nothing: played, as long as it decodes
  };
  const Case cases[] = {
      {"FLAC", encoded_by_ffmpeg(scratch.root() / "a.flac", "flac"), "a FLAC file, and only Ogg Vorbis is played"},
      {"MP3", encoded_by_ffmpeg(scratch.root() / "a.mp3", "libmp3lame"), "an MP3 file, and only Ogg Vorbis is played"},
      {"WAV", encoded_by_ffmpeg(scratch.root() / "a.wav", "pcm_s16le"), "a WAV file, and only Ogg Vorbis is played"},
      {"20 s of Vorbis claiming 3 s", wb::test::claiming(twenty_seconds, 3.0, 8'000), nullptr},
      {"15 hours of Vorbis claiming 3 s", wb::test::claiming(wb::test::chain_of(twenty_seconds, 2'700), 3.0, 8'000),
       "longer than 60 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    SoundClip clip = *SoundClip::from_bytes("apple", c.bytes);
    if (!c.refusal) {
      expect_same_length(clip);
      EXPECT_NEAR(backend.load(clip)->length_seconds, 20.0f, 0.2f);
      continue;
    }
    LogCapture log;
    EXPECT_FALSE(mixer->load(clip));
    EXPECT_FALSE(backend.load(clip));
    const std::string line = std::string("audio: cannot decode 'apple': ") + c.refusal;
    const auto& lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const LogCapture::Line& l) { return l.text == line; }), 2);
  }
}

// Headless traces are compared with those of earlier runs, which took their lengths from the mixer.
TEST_F(MixerLengthTest, EverySoundTheAppShipsMeasuresAsTheMixerDecodesIt) {
  const std::filesystem::path bundle = build_tree_paths().content_dir / "common_sounds";
  auto sounds = ContentBundle::open(bundle);
  ASSERT_TRUE(sounds) << sounds.error().text();
  const std::vector<std::string> names = entry_names(bundle);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    auto clip = sounds.value().load_sound(name);
    ASSERT_TRUE(clip) << name << ": " << clip.error().text();
    expect_same_length(clip.value());
  }
  // This walks the files directly in Sounds and does not descend into directories below it.
  for (const auto& file : std::filesystem::directory_iterator(build_tree_paths().resource_dir / "Sounds")) {
    auto clip = SoundClip::from_bytes(file.path().filename().string(), read_file(file.path()));
    ASSERT_TRUE(clip) << file.path();
    expect_same_length(*clip);
  }
}

} // namespace
} // namespace wb::host
