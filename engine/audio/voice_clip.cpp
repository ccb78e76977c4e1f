#include "engine/audio/voice_clip.h"

#include "engine/audio/loudness.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_file_reader.h"
#include "engine/audio/vorbis_encoder.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace wb {

namespace {

using Samples = std::vector<float>;

constexpr double k_window_seconds = 0.01;
// How far the gate's threshold lies below the loudest window, and above the background.
constexpr double k_gate_below_loudest_db = 35.0;
constexpr double k_gate_above_background_db = 6.0;
constexpr double k_gate_floor_dbfs = -55.0;
// The background is never taken as louder than this far below the loudest window, so that a file
// that holds nothing but the word keeps all of it.
constexpr double k_background_below_loudest_db = 16.0;
// The cut ends fade in and out over this long, so that neither starts or stops with a click.
constexpr double k_fade_seconds = 0.005;
// The limiter holds peaks at -1 dBFS, looking 2 ms ahead and letting go over 50 ms; it takes off
// 6 dB at the most, beyond which the whole word is made quieter instead.
constexpr double k_peak_ceiling = 0.891;
constexpr double k_lookahead_seconds = 0.002;
constexpr double k_release_seconds = 0.05;
constexpr double k_max_limiting = 0.5;
// Vorbis quality (0 to 1) of the clips: clear speech in some 4 KB a second.
constexpr float k_vorbis_quality = 0.5f;
// Every clip's stream has the same serial, so the same take always makes the same bytes.
constexpr std::uint32_t k_stream_serial = 0x766f6963;

double to_db(double level) { return level > 0 ? 20.0 * std::log10(level) : -200.0; }
double from_db(double db) { return std::pow(10.0, db / 20.0); }

Result<Samples> resample(std::span<const float> in, int from, int to) {
  if (from == to) return Samples(in.begin(), in.end());
  const double ratio = static_cast<double>(to) / from;
  Samples out(static_cast<std::size_t>(std::ceil(static_cast<double>(in.size()) * ratio)) + 16);
  SRC_DATA data{};
  data.data_in = in.data();
  data.input_frames = static_cast<long>(in.size());
  data.data_out = out.data();
  data.output_frames = static_cast<long>(out.size());
  data.src_ratio = ratio;
  if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0) return failure(voice_clip_text::k_damaged_take);
  out.resize(static_cast<std::size_t>(data.output_frames_gen));
  return out;
}

// Where the word lies in the take, in samples, margins included; nothing for a silent take.
struct WordSpan {
  std::size_t begin = 0, end = 0;
  double word_seconds = 0; // from the first window of the word to its last, without margins
};

std::optional<WordSpan> find_word(const Samples& take) {
  const auto window = static_cast<std::size_t>(k_window_seconds * VoiceClipMaker::k_rate);
  const std::size_t windows = (take.size() + window - 1) / window;
  std::vector<double> level(windows);
  for (std::size_t w = 0; w < windows; ++w) {
    const std::size_t begin = w * window, end = std::min(take.size(), begin + window);
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(take[i]) * static_cast<double>(take[i]);
    level[w] = to_db(std::sqrt(sum / static_cast<double>(end - begin)));
  }
  const double loudest = windows == 0 ? -200.0 : *std::max_element(level.begin(), level.end());
  if (loudest < VoiceClipMaker::k_silence_dbfs) return std::nullopt;
  std::vector<double> sorted = level;
  const auto tenth = sorted.begin() + static_cast<std::ptrdiff_t>(windows / 10);
  std::nth_element(sorted.begin(), tenth, sorted.end());
  const double background = std::min(*tenth, loudest - k_background_below_loudest_db);
  const double gate =
      std::max({loudest - k_gate_below_loudest_db, background + k_gate_above_background_db, k_gate_floor_dbfs});
  std::size_t first = windows, last = 0;
  for (std::size_t w = 0; w < windows; ++w) {
    if (level[w] < gate) continue;
    first = std::min(first, w);
    last = w;
  }
  const auto margin = static_cast<std::size_t>(VoiceClipMaker::k_margin_seconds * VoiceClipMaker::k_rate);
  WordSpan span;
  span.begin = first * window > margin ? first * window - margin : 0;
  span.end = std::min(take.size(), (last + 1) * window + margin);
  span.word_seconds = static_cast<double>(last + 1 - first) * k_window_seconds;
  return span;
}

bool is_clipped(std::span<const float> word) {
  const auto loud = std::count_if(word.begin(), word.end(), [](float s) {
    return std::fabs(static_cast<double>(s)) >= VoiceClipMaker::k_clip_level;
  });
  return static_cast<double>(loud) >= VoiceClipMaker::k_clipped_share * static_cast<double>(word.size());
}

void fade_ends(Samples& word) {
  const auto fade = std::min(word.size() / 2, static_cast<std::size_t>(k_fade_seconds * VoiceClipMaker::k_rate));
  for (std::size_t i = 0; i < fade; ++i) {
    const auto gain = static_cast<float>(i) / static_cast<float>(fade);
    word[i] *= gain;
    word[word.size() - 1 - i] *= gain;
  }
}

// The gain the limiter applies to each sample of the word at the given gain, so that no sample
// stands above the ceiling. The gain for a sample is the least that any sample within the look-ahead
// after it needs, averaged over the look-ahead before it (so that it falls smoothly and is low
// enough at the peak itself), then let rise again slowly.
std::vector<float> limiter_gains(const Samples& word, double gain) {
  const auto ahead = static_cast<std::size_t>(k_lookahead_seconds * VoiceClipMaker::k_rate);
  const std::size_t n = word.size();
  std::vector<double> need(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double peak = std::fabs(static_cast<double>(word[i])) * gain;
    need[i] = peak > k_peak_ceiling ? k_peak_ceiling / peak : 1.0;
  }
  std::vector<double> least(n);
  for (std::size_t i = 0; i < n; ++i)
    least[i] = *std::min_element(need.begin() + static_cast<std::ptrdiff_t>(i),
                                 need.begin() + static_cast<std::ptrdiff_t>(std::min(n, i + ahead + 1)));
  const double release = 1.0 - std::exp(-1.0 / (k_release_seconds * VoiceClipMaker::k_rate));
  std::vector<float> gains(n);
  double sum = 0, held = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += least[i];
    if (i > ahead) sum -= least[i - ahead - 1];
    // Before the first sample, the first sample's own need stands in.
    const auto missing = static_cast<double>(ahead + 1 - std::min(i + 1, ahead + 1));
    const double averaged = (sum + missing * least[0]) / static_cast<double>(ahead + 1);
    held = std::min(averaged, held + (1.0 - held) * release);
    gains[i] = static_cast<float>(held * gain);
  }
  return gains;
}

Samples with_gains(const Samples& word, const std::vector<float>& gains) {
  Samples out(word.size());
  for (std::size_t i = 0; i < word.size(); ++i) out[i] = std::clamp(word[i] * gains[i], -1.0f, 1.0f);
  return out;
}

// The word at the target loudness. Its gain is set from its loudness, and set again from the
// loudness after limiting, which takes a little off; a word whose peaks would need more than the
// limiter's most is made quieter as a whole instead.
Samples level(const Samples& word) {
  const int rate = VoiceClipMaker::k_rate;
  const double loudness = integrated_loudness(word, rate);
  double gain = from_db(VoiceClipMaker::k_target_lufs - loudness);
  const double peak = true_peak(word, rate);
  if (peak > 0) gain = std::min(gain, k_peak_ceiling / (peak * k_max_limiting));
  Samples out;
  for (int round = 0; round < 3; ++round) {
    out = with_gains(word, limiter_gains(word, gain));
    const double off = VoiceClipMaker::k_target_lufs - integrated_loudness(out, rate);
    if (std::fabs(off) < 0.1 || peak <= 0) break;
    const double next = std::min(gain * from_db(off), k_peak_ceiling / (peak * k_max_limiting));
    if (next <= gain) break;
    gain = next;
  }
  return out;
}

} // namespace

Result<VoiceClip> VoiceClipMaker::from_samples(std::span<const float> samples, int sample_rate) {
  if (sample_rate < k_min_input_rate || sample_rate > k_max_input_rate) return failure(voice_clip_text::k_damaged_take);
  if (static_cast<double>(samples.size()) > k_max_input_seconds * sample_rate)
    return failure(voice_clip_text::k_recording_too_long);
  if (!std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }))
    return failure(voice_clip_text::k_damaged_take);
  WB_TRY_ASSIGN(Samples take, resample(samples, sample_rate, k_rate));
  const std::optional<WordSpan> span = find_word(take);
  if (!span) return failure(voice_clip_text::k_silent);
  if (span->word_seconds < k_min_word_seconds) return failure(voice_clip_text::k_too_short);
  if (static_cast<double>(span->end - span->begin) > k_max_seconds * k_rate)
    return failure(voice_clip_text::k_too_long);
  // Clipping is judged on the word as it came, before resampling smooths its flattened peaks.
  const double to_input = static_cast<double>(sample_rate) / k_rate;
  const auto input_end = std::min(samples.size(), static_cast<std::size_t>(static_cast<double>(span->end) * to_input));
  const auto input_begin = std::min(input_end, static_cast<std::size_t>(static_cast<double>(span->begin) * to_input));
  if (is_clipped(samples.subspan(input_begin, input_end - input_begin))) return failure(voice_clip_text::k_clipped);

  Samples word(take.begin() + static_cast<std::ptrdiff_t>(span->begin),
               take.begin() + static_cast<std::ptrdiff_t>(span->end));
  fade_ends(word);
  Result<std::vector<std::uint8_t>> encoded = encode_vorbis(level(word), 1, k_rate, k_vorbis_quality, k_stream_serial);
  if (!encoded) return failure(voice_clip_text::k_damaged_take);
  std::vector<std::uint8_t> ogg = encoded.take();
  // Measured again as every audio output will play it.
  Result<DecodedPcm> decoded = SoundDecoder::decode(ogg, k_max_seconds + 1.0);
  if (!decoded) return failure(voice_clip_text::k_damaged_take);
  Samples heard(decoded.value().samples.size());
  std::transform(decoded.value().samples.begin(), decoded.value().samples.end(), heard.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  VoiceClip clip;
  clip.ogg = std::move(ogg);
  clip.seconds = decoded.value().seconds();
  clip.loudness_lufs = integrated_loudness(heard, static_cast<int>(decoded.value().rate));
  return clip;
}

Result<VoiceClip> VoiceClipMaker::from_file(std::span<const std::uint8_t> file_bytes) {
  WB_TRY_ASSIGN(MonoSound sound, read_sound_file(file_bytes));
  return from_samples(sound.samples, sound.rate);
}

} // namespace wb
