/*
 * Checks how a recorded take or a sound file becomes a short, trimmed, levelled Ogg Vorbis clip,
 * and which inputs are refused with which message. The inputs are synthesised: a tone shaped like
 * a word is mixed over faint hiss, then handed over as samples or written by libsndfile into a
 * file in memory, which some cases damage on purpose. Finished clips are decoded again and
 * measured as they would play, so the checks do not rest on the maker's own figures. Parameterised
 * suites carry the case tables, and the single tests after them cover clipping, repeatability and
 * files that misstate their length.
 */
#include "engine/audio/voice_clip.h"

#include "engine/audio/loudness.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_file_reader.h"
#include "engine/testing/test_sounds.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace wb {
namespace {

using Samples = std::vector<float>;

// A spoken word as far as the processing can tell: a voiced sound with a pitch of 160 Hz and its
// overtones, swelling in over 60 ms and dying away over 120 ms, peaking at `peak` of full scale.
Samples word(double seconds, double peak, int rate = VoiceClipMaker::k_rate) {
  const auto n = static_cast<std::size_t>(seconds * rate);
  Samples out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The smallest of three ramps wins. A word of 0.6 s is at full level from 0.06 s to 0.48 s,
    // while one of 0.08 s never gets there: its ramps cross at about 0.027 s, at 0.44 of full
    // level.
    const double swell = std::min({1.0, t / 0.06, (seconds - t) / 0.12});
    double voiced = 0;
    // The overtones weaken as 1/h and their sum stays below about 1.63, so halving it keeps the
    // wave within `peak`, at roughly 0.81 of it. A peak above 1.2 or so is therefore needed to
    // pass full scale.
    for (int h = 1; h <= 6; ++h) voiced += std::sin(2 * std::numbers::pi * 160.0 * h * t + h) / h;
    out[i] = static_cast<float>(peak * swell * voiced / 2.0);
  }
  return out;
}

// A quiet room: a faint, even hiss at `dbfs` (RMS), the same every run.
Samples room(double seconds, double dbfs = -70.0, int rate = VoiceClipMaker::k_rate) {
  Samples out(static_cast<std::size_t>(seconds * rate));
  // Evenly spread noise between -A and A has an RMS of A divided by the square root of 3, hence
  // the factor. At -70 dBFS the RMS is 0.00032 and the amplitude 0.00055.
  const double amplitude = std::pow(10.0, dbfs / 20.0) * std::sqrt(3.0);
  std::uint32_t state = 12345;
  for (float& s : out) {
    // The unsigned product wraps at 32 bits by design, and the fixed starting state makes each
    // call produce the same sequence. The next line maps the state from 0 up to 2^32 onto -1 up to
    // 1.
    state = state * 1664525u + 1013904223u;
    s = static_cast<float>(amplitude * (static_cast<double>(state) / 4294967296.0 * 2.0 - 1.0));
  }
  return out;
}

// A recording: the room alone for `before` seconds, the word over the room, then the room alone
// for `after` seconds. The word must have been made at the same `rate`, because its length in
// seconds is worked out from it.
Samples take(double before, const Samples& spoken, double after, int rate = VoiceClipMaker::k_rate,
             double room_dbfs = -70.0) {
  Samples out = room(before, room_dbfs, rate);
  const std::size_t at = out.size();
  // The second stretch of room lies under the word as well as after it, so the hiss does not stop
  // while the word sounds. A word of 0.6 s with 2 s after it needs 2.6 s of room.
  Samples tail = room(spoken.size() / static_cast<double>(rate) + after, room_dbfs, rate);
  out.insert(out.end(), tail.begin(), tail.end());
  // Added to the hiss, not written over it.
  for (std::size_t i = 0; i < spoken.size(); ++i) out[at + i] += spoken[i];
  return out;
}

// The clip as an audio output hears it.
Samples decoded(const VoiceClip& clip) {
  Result<DecodedPcm> pcm = SoundDecoder::decode(clip.ogg);
  // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a value.
  // A failed decoding is recorded here and gives an empty result.
  EXPECT_TRUE(pcm.ok()) << (pcm.ok() ? "" : pcm.error().message);
  if (!pcm) return {};
  EXPECT_EQ(pcm.value().rate, static_cast<std::uint32_t>(VoiceClipMaker::k_rate));
  Samples out;
  // Dividing by 32768 maps the 16-bit range onto -1 up to just below 1.
  for (std::int16_t s : pcm.value().samples) out.push_back(static_cast<float>(s) / 32768.0f);
  return out;
}

// The largest magnitude of either sign, and 0 for an empty span.
float loudest_in(std::span<const float> samples) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::fabs(s));
  return top;
}

// The parameter is the level of the room in dBFS.
class VoiceClipTrimTest : public testing::TestWithParam<double> {};

TEST_P(VoiceClipTrimTest, CutsTwoSecondsOfSilenceEitherSideDownToTheWord) {
  const double room_dbfs = GetParam();
  const Samples spoken = word(0.6, 0.3);
  Result<VoiceClip> clip =
      VoiceClipMaker::from_samples(take(2.0, spoken, 2.0, VoiceClipMaker::k_rate, room_dbfs), VoiceClipMaker::k_rate);
  ASSERT_TRUE(clip.ok()) << clip.error().message;
  // The word and the margins kept either side of it, to a window of the gate and a Vorbis block.
  EXPECT_NEAR(clip.value().seconds, 0.6 + 2 * VoiceClipMaker::k_margin_seconds, 0.04);
  const Samples heard = decoded(clip.value());
  // The stated length must be exactly that of the decoded samples, not of the take or of the
  // stretch chosen before encoding.
  EXPECT_NEAR(heard.size() / double(VoiceClipMaker::k_rate), clip.value().seconds, 1e-9);
  // The word itself begins after the leading margin: what comes before it is the room alone.
  const auto margin = static_cast<std::size_t>(0.08 * VoiceClipMaker::k_rate);
  // In the louder room the hiss of the take reaches 0.0097 and the word about 0.24, a ratio of 4
  // %, so the bound of 5 % leaves little room: a word beginning inside this stretch would soon
  // exceed it.
  EXPECT_LT(loudest_in(std::span(heard).first(margin)), 0.05f * loudest_in(heard));
}

// A quiet room, and one whose background hiss stands at -45 dBFS, some 30 dB below the word.
INSTANTIATE_TEST_SUITE_P(Rooms, VoiceClipTrimTest, testing::Values(-70.0, -45.0));

// One take to level: how loud the word is, the rate it is recorded at and how long it lasts.
struct LevelCase {
  const char* name;
  double peak;
  int rate;
  double seconds;
};

class VoiceClipLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(VoiceClipLevelTest, BringsTheWordToTheShippedClipsLoudness) {
  const LevelCase& c = GetParam();
  Result<VoiceClip> clip =
      VoiceClipMaker::from_samples(take(0.5, word(c.seconds, c.peak, c.rate), 0.5, c.rate), c.rate);
  ASSERT_TRUE(clip.ok()) << clip.error().message;
  const Samples heard = decoded(clip.value());
  // Measured again, independently of what the maker reports, on the clip as it plays.
  const double loudness = integrated_loudness(heard, VoiceClipMaker::k_rate);
  EXPECT_NEAR(loudness, VoiceClipMaker::k_target_lufs, 1.0);
  // The loudness reported with the clip must describe the clip as decoded, hence a tolerance far
  // tighter than the one for hitting the target.
  EXPECT_NEAR(clip.value().loudness_lufs, loudness, 0.01);
  // Nothing clips on the way: the limiter holds the peaks below full scale.
  const float top = std::fabs(
      *std::max_element(heard.begin(), heard.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
  EXPECT_LT(top, 0.99f);
}

// The peaks run from 0.02 to 0.9, a spread of about 33 dB that has to end within 1 LU of one
// target. The other cases vary the recording rate and the length of the word. The last argument
// turns the case name into the test's name, so names must be unique and hold letters and digits,
// as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Takes, VoiceClipLevelTest,
                         testing::Values(LevelCase{"QuietFarFromTheMicrophone", 0.02, 16'000, 0.7},
                                         LevelCase{"LoudCloseToIt", 0.9, 16'000, 0.7},
                                         LevelCase{"At44100Hz", 0.2, 44'100, 0.5},
                                         LevelCase{"At48000Hz", 0.2, 48'000, 1.2},
                                         LevelCase{"AShortWord", 0.3, 16'000, 0.2},
                                         LevelCase{"NearlyFiveSeconds", 0.3, 16'000, 4.6}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The word reaches about twice full scale before the clamp, which flattens the tops of its waves
// into runs of samples at exactly 1 or -1.
Samples clipped_take() {
  Samples t = take(1.0, word(0.8, 2.5), 1.0);
  for (float& s : t) s = std::clamp(s, -1.0f, 1.0f);
  return t;
}

struct RefusalCase {
  const char* name;
  Samples samples;
  int rate;
  const char* message;
};

class VoiceClipRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(VoiceClipRefusalTest, RefusesTheTakeSayingWhy) {
  const RefusalCase& c = GetParam();
  Result<VoiceClip> clip = VoiceClipMaker::from_samples(c.samples, c.rate);
  ASSERT_FALSE(clip.ok());
  // The whole message is compared, so a take refused for another reason fails the test.
  EXPECT_EQ(clip.error().message, c.message);
}

Samples with_nan() {
  Samples t = take(0.5, word(0.5, 0.3), 0.5);
  // A single sample that is not a number must condemn the whole take. At 16 kHz index 9000 lies at
  // 0.56 s, inside the word.
  t[9000] = std::nanf("");
  return t;
}

// Several cases also fix which reason wins. Thirty-one seconds of bare room are reported as too
// long a recording, not as silence, while 5.5 s of speech in a take of 6.5 s is too long a word.
// No samples count as silence, and a rate of 0 counts as damage. The click lasts 0.08 s, which is
// sound but too little of it.
INSTANTIATE_TEST_SUITE_P(
    Takes, VoiceClipRefusalTest,
    testing::Values(RefusalCase{"DigitalSilence", Samples(16'000 * 3, 0.0f), 16'000, voice_clip_text::k_silent},
                    RefusalCase{"AQuietRoom", room(3.0, -60.0), 16'000, voice_clip_text::k_silent},
                    RefusalCase{"NothingAtAll", Samples{}, 16'000, voice_clip_text::k_silent},
                    RefusalCase{"Clipped", clipped_take(), 16'000, voice_clip_text::k_clipped},
                    RefusalCase{"AClick", take(1.0, word(0.08, 0.5), 1.0), 16'000, voice_clip_text::k_too_short},
                    RefusalCase{"LongerThanFiveSeconds", take(0.5, word(5.5, 0.3), 0.5), 16'000,
                                voice_clip_text::k_too_long},
                    RefusalCase{"HalfAMinuteAndMore", room(31.0), 16'000, voice_clip_text::k_recording_too_long},
                    RefusalCase{"NotANumber", with_nan(), 16'000, voice_clip_text::k_damaged_take},
                    RefusalCase{"NoSampleRate", word(0.5, 0.3), 0, voice_clip_text::k_damaged_take}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(VoiceClipMakerTest, ASingleLoudPeakIsNotTakenForClipping) {
  Samples t = take(0.5, word(0.8, 0.4), 0.5);
  // Two neighbouring samples at full scale with opposite signs make a spike, not the flattened
  // tops that clipped_take() produces.
  t[12000] = 1.0f;
  t[12001] = -1.0f;
  EXPECT_TRUE(VoiceClipMaker::from_samples(t, VoiceClipMaker::k_rate).ok());
}

// An Ogg stream carries a serial number that encoders often draw at random, so equal bytes need it
// to be chosen the same way each time, and nothing such as the time of day may enter the file.
TEST(VoiceClipMakerTest, MakesTheSameBytesFromTheSameTake) {
  const Samples t = take(0.3, word(0.5, 0.3), 0.3);
  Result<VoiceClip> a = VoiceClipMaker::from_samples(t, VoiceClipMaker::k_rate);
  Result<VoiceClip> b = VoiceClipMaker::from_samples(t, VoiceClipMaker::k_rate);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a.value().ogg, b.value().ogg);
}

// --- Sound files -------------------------------------------------------------------------------

// A sound file written into memory by libsndfile.
struct MemoryOut {
  std::vector<std::uint8_t> bytes;
  // The position shared by the seek, read, write and tell callbacks.
  sf_count_t at = 0;
};

// Writes `mono` as a file of the given libsndfile format and returns its bytes, or nothing if the
// library refuses the combination. The callbacks stand in the order SF_VIRTUAL_IO declares them:
// length, seek, read, write, tell. They capture nothing, since they must convert to plain function
// pointers, and reach the MemoryOut through the user pointer instead.
std::vector<std::uint8_t> sound_file(int format, const Samples& mono, int rate, int channels) {
  SF_VIRTUAL_IO io{[](void* self) { return static_cast<sf_count_t>(static_cast<MemoryOut*>(self)->bytes.size()); },
                   [](sf_count_t offset, int whence, void* self) {
                     auto* out = static_cast<MemoryOut*>(self);
                     const sf_count_t base = whence == SEEK_SET   ? 0
                                             : whence == SEEK_CUR ? out->at
                                                                  : static_cast<sf_count_t>(out->bytes.size());
                     out->at = base + offset;
                     return out->at;
                   },
                   [](void* into, sf_count_t count, void* self) {
                     auto* out = static_cast<MemoryOut*>(self);
                     // Cuts the request to what is left, so a read at the end returns 0, which the
                     // library takes as the end of the file.
                     const sf_count_t n =
                         std::clamp<sf_count_t>(static_cast<sf_count_t>(out->bytes.size()) - out->at, 0, count);
                     std::memcpy(into, out->bytes.data() + out->at, static_cast<std::size_t>(n));
                     out->at += n;
                     return n;
                   },
                   [](const void* from, sf_count_t count, void* self) {
                     auto* out = static_cast<MemoryOut*>(self);
                     // Grows the buffer but does not shrink it: the library goes back to fill in
                     // lengths in the header, and those writes must land on the old bytes and
                     // leave the rest alone.
                     if (out->bytes.size() < static_cast<std::size_t>(out->at + count))
                       out->bytes.resize(static_cast<std::size_t>(out->at + count));
                     std::memcpy(out->bytes.data() + out->at, from, static_cast<std::size_t>(count));
                     out->at += count;
                     return count;
                   },
                   [](void* self) { return static_cast<MemoryOut*>(self)->at; }};
  MemoryOut out;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &out);
  // With no file open, libsndfile gives the reason for the last failed opening when asked about a
  // null handle.
  EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
  if (!file) return {};
  Samples frames;
  // Frames are interleaved. The first channel has the full sound and the others half of it, so the
  // channels of a file differ in level: a sample of 0.2 in stereo becomes 0.2, 0.1.
  for (float s : mono)
    for (int c = 0; c < channels; ++c) frames.push_back(c == 0 ? s : s * 0.5f);
  // The count is in frames, one for each sample of `mono`, not in the values of `frames`.
  sf_writef_float(file, frames.data(), static_cast<sf_count_t>(mono.size()));
  // Closing completes the file, so the bytes may be taken only afterwards. `out` has to outlive
  // the handle, which writes into it until then.
  sf_close(file);
  return out.bytes;
}

struct ImportCase {
  const char* name;
  // A container and an encoding of libsndfile, joined by a bitwise or.
  int format;
  int rate;
  int channels;
};

class VoiceClipImportTest : public testing::TestWithParam<ImportCase> {};

TEST_P(VoiceClipImportTest, ReadsTrimsAndLevelsASoundFile) {
  const ImportCase& c = GetParam();
  const std::vector<std::uint8_t> file =
      sound_file(c.format, take(1.0, word(0.6, 0.25, c.rate), 1.0, c.rate), c.rate, c.channels);
  Result<VoiceClip> clip = VoiceClipMaker::from_file(file);
  ASSERT_TRUE(clip.ok()) << clip.error().message;
  // An Opus file starts a few milliseconds late (its pre-skip) and a resampler's filter blurs the
  // edges: the word and its margins to within 60 ms.
  EXPECT_NEAR(clip.value().seconds, 0.6 + 2 * VoiceClipMaker::k_margin_seconds, 0.06);
  // The loudness has to come out the same whatever the encoding, the rate or the number of
  // channels.
  EXPECT_NEAR(integrated_loudness(decoded(clip.value()), VoiceClipMaker::k_rate), VoiceClipMaker::k_target_lufs, 1.0);
}

// The rates lie both below and above that of a clip, so files are resampled either way. Opus takes
// a few fixed rates, 16 and 48 kHz among them, which is why its cases do not use 44.1 kHz.
INSTANTIATE_TEST_SUITE_P(
    Files, VoiceClipImportTest,
    testing::Values(ImportCase{"Wav16BitStereo44100", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44'100, 2},
                    ImportCase{"Wav24BitMono22050", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 22'050, 1},
                    ImportCase{"WavFloatMono48000", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48'000, 1},
                    ImportCase{"Wav8BitMono8000", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8'000, 1},
                    ImportCase{"WaveExtensible6Channels", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 48'000, 6},
                    ImportCase{"OggVorbisStereo44100", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44'100, 2},
                    ImportCase{"OggOpusMono48000", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48'000, 1},
                    ImportCase{"OggOpusStereo16000", SF_FORMAT_OGG | SF_FORMAT_OPUS, 16'000, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The word has 0.2 s of room on either side, so the file is 0.4 s longer than `seconds`:
// wav_of(0.6) lasts one second.
std::vector<std::uint8_t> wav_of(double seconds, int rate = 16'000, int channels = 1) {
  return sound_file(SF_FORMAT_WAV | SF_FORMAT_PCM_16, take(0.2, word(seconds, 0.25, rate), 0.2, rate), rate, channels);
}

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  // Lowest byte first, as RIFF stores numbers: 0x40000000 becomes 00 00 00 40.
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The offset of a RIFF chunk's size field.
std::size_t chunk_size_at(const std::vector<std::uint8_t>& wav, const char* id) {
  // Chunks start after the 12 bytes of "RIFF", the file size and "WAVE". The id must have four
  // characters, so the format chunk is "fmt " with its space.
  for (std::size_t at = 12; at + 8 <= wav.size();) {
    if (std::memcmp(wav.data() + at, id, 4) == 0) return at + 4;
    std::uint32_t size = 0;
    std::memcpy(&size, wav.data() + at + 4, 4);
    // Skips the id, the size field and the data, plus the padding byte that follows data of odd
    // length. A chunk at 12 with 16 bytes of data puts the next at 36; one with 3 bytes advances
    // by 12.
    at += 8 + size + (size & 1);
  }
  ADD_FAILURE() << "no " << id << " chunk";
  return 0;
}

std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Rewrites the stated size alone. The file still holds one second of sound.
std::vector<std::uint8_t> with_data_claiming(std::uint32_t size) {
  std::vector<std::uint8_t> wav = wav_of(0.6);
  put_u32(wav, chunk_size_at(wav, "data"), size);
  return wav;
}

std::vector<std::uint8_t> with_rate(std::uint32_t rate) {
  std::vector<std::uint8_t> wav = wav_of(0.6);
  // The body of the chunk follows its 4-byte size. In it the format tag and the channel count take
  // two bytes each, which puts the sample rate at offset 4.
  const std::size_t fmt = chunk_size_at(wav, "fmt ") + 4;
  put_u32(wav, fmt + 4, rate);
  return wav;
}

// The text, filled up with 0x55 to `size` bytes if it is shorter. The filler is read as nonsense
// lengths: after "fmt " it states a chunk of 0x55555555 bytes in a file of 4000.
std::vector<std::uint8_t> bytes_of(const std::string& text, std::size_t size = 0) {
  std::vector<std::uint8_t> out(text.begin(), text.end());
  if (out.size() < size) out.resize(size, 0x55);
  return out;
}

std::vector<std::uint8_t> huge_wav() {
  std::vector<std::uint8_t> wav = wav_of(0.6);
  // One byte over the limit, behind a sound that is otherwise good, so the size is the one reason
  // to refuse it.
  wav.resize(VoiceClipMaker::k_max_file_bytes + 1);
  return wav;
}

struct BadFileCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message;
};

class VoiceClipBadFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(VoiceClipBadFileTest, RefusesTheFileSayingWhy) {
  const BadFileCase& c = GetParam();
  Result<VoiceClip> clip = VoiceClipMaker::from_file(c.bytes);
  ASSERT_FALSE(clip.ok());
  EXPECT_EQ(clip.error().message, c.message);
}

// The messages separate three grounds. A file of a kind that is not taken, FLAC and AIFF included,
// is not a sound; one that begins as a known kind and then breaks off is damaged; one that reads
// well but has an odd rate or too many channels is unusual. The file at 1 Hz would last 16,000 s,
// yet it must be called unusual, not too long.
INSTANTIATE_TEST_SUITE_P(
    Files, VoiceClipBadFileTest,
    testing::Values(
        BadFileCase{"Empty", {}, voice_clip_text::k_not_a_sound},
        BadFileCase{"APicture", bytes_of("\x89PNG\r\n\x1a\n", 200), voice_clip_text::k_not_a_sound},
        BadFileCase{"Flac", bytes_of("fLaC", 200), voice_clip_text::k_not_a_sound},
        BadFileCase{"Aiff", sound_file(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, word(0.5, 0.3), 16'000, 1),
                    voice_clip_text::k_not_a_sound},
        BadFileCase{"WavHeaderCutShort", truncated(wav_of(0.6), 30), voice_clip_text::k_damaged_file},
        BadFileCase{"RiffThenNoise", bytes_of("RIFF\xff\xff\xff\x7fWAVEfmt ", 4000), voice_clip_text::k_damaged_file},
        BadFileCase{"OggPageOfNoise", bytes_of("OggS", 4000), voice_clip_text::k_not_a_sound},
        BadFileCase{"VorbisCutShort", truncated(test::vorbis_bytes({}), 300), voice_clip_text::k_damaged_file},
        BadFileCase{"OpusCutShort",
                    truncated(sound_file(SF_FORMAT_OGG | SF_FORMAT_OPUS, word(0.5, 0.3), 48'000, 1), 60),
                    voice_clip_text::k_damaged_file},
        BadFileCase{"VorbisOfFortySeconds", test::vorbis_bytes({.seconds = 40.0, .rate = 8'000, .tone = false}),
                    voice_clip_text::k_recording_too_long},
        BadFileCase{"LargerThan20MB", huge_wav(), voice_clip_text::k_file_too_large},
        BadFileCase{"FortySeconds", wav_of(40.0, 8'000), voice_clip_text::k_recording_too_long},
        BadFileCase{"ARateOf1Hz", with_rate(1), voice_clip_text::k_unusual_file},
        BadFileCase{"NineChannels", wav_of(0.5, 16'000, 9), voice_clip_text::k_unusual_file},
        BadFileCase{"VorbisInFourChannels", test::vorbis_bytes({.rate = 16'000, .channels = 4}),
                    voice_clip_text::k_unusual_file},
        BadFileCase{"AFileOfSilence", sound_file(SF_FORMAT_WAV | SF_FORMAT_PCM_16, Samples(16'000), 16'000, 1),
                    voice_clip_text::k_silent}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(VoiceClipMakerTest, AFileThatLiesAboutItsLengthCostsNoMoreThanItHoldsOrClaims) {
  // A WAV whose data chunk claims a gigabyte, and an Ogg Vorbis second whose pages claim an hour:
  // only the sound that is there is read. Forty seconds whose pages claim one: no more than the
  // limit is decoded.
  Result<MonoSound> wav = read_sound_file(with_data_claiming(0x40000000));
  ASSERT_TRUE(wav.ok()) << wav.error().message;
  // wav_of(0.6) holds 0.2 + 0.6 + 0.2 s, and the claimed size must not add to that.
  EXPECT_NEAR(wav.value().samples.size() / 16'000.0, 1.0, 0.01);
  Result<MonoSound> ogg =
      read_sound_file(test::claiming(test::vorbis_bytes({.seconds = 1.0, .rate = 16'000}), 3600.0, 16'000));
  ASSERT_TRUE(ogg.ok()) << ogg.error().message;
  EXPECT_NEAR(ogg.value().samples.size() / 16'000.0, 1.0, 0.05);
  Result<MonoSound> longer =
      read_sound_file(test::claiming(test::vorbis_bytes({.seconds = 40.0, .rate = 8'000, .tone = false}), 1.0, 8'000));
  // Either outcome is accepted, a sound cut at the limit or a refusal. What matters is that the
  // full 320,000 samples of the forty seconds are not returned on the strength of a false claim.
  if (longer.ok()) {
    EXPECT_LE(longer.value().samples.size(), static_cast<std::size_t>(VoiceClipMaker::k_max_input_seconds * 8'000));
  } else {
    EXPECT_EQ(longer.error().message, voice_clip_text::k_recording_too_long);
  }
}

} // namespace
} // namespace wb
