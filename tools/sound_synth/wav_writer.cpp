/*
 * Builds the whole WAV in memory, a 44-byte header and then the samples, and writes it in one go.
 * Numbers are split into bytes by shifting, so the file is little-endian on any host. The samples
 * are checked before the file is opened, so one out of range leaves an existing file untouched.
 */
#include "tools/sound_synth/wav_writer.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace wb::tools {
namespace {

void put_u16(std::vector<char>& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFFu));
  out.push_back(static_cast<char>((value >> 8) & 0xFFu));
}

void put_u32(std::vector<char>& out, std::uint32_t value) {
  put_u16(out, value & 0xFFFFu);
  put_u16(out, value >> 16);
}

void put_tag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

void write_wav(const std::filesystem::path& path, const SampleBuffer& buffer) {
  const auto data_bytes = static_cast<std::uint32_t>(buffer.size() * 2);
  const auto rate = static_cast<std::uint32_t>(buffer.rate());
  std::vector<char> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  // The RIFF size excludes its own tag and size field: 44 - 8 = 36.
  put_u32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1); // PCM
  put_u16(out, 1); // mono
  put_u32(out, rate);
  put_u32(out, rate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  put_tag(out, "data");
  put_u32(out, data_bytes);
  for (double s : buffer.samples()) {
    // Negated so that NaN, which fails every comparison, is rejected too.
    if (!(std::abs(s) <= 1.0)) throw std::runtime_error("a sample lies outside -1..1: " + path.string());
    auto value = static_cast<std::int16_t>(std::lround(s * 32767.0));
    put_u16(out, static_cast<std::uint16_t>(value));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Open and write failures stay set on the stream, so this one test catches them as well.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

} // namespace wb::tools
