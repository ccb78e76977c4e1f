#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace wb::host {

// Reads big-endian numbers and four-letter codes from a span of bytes without ever reading past
// its end: a read beyond it yields zero and marks the reader failed, so that a parser can read a
// whole record and check once whether it was all there.
class ByteReader {
public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
  std::uint64_t u64() { return take(8); }
  std::string code() {
    if (!has(4)) return fail(), std::string();
    std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_at), 4);
    m_at += 4;
    return text;
  }
  void skip(std::size_t count) {
    if (!has(count)) return fail();
    m_at += count;
  }

  bool ok() const { return m_ok; }
  std::size_t position() const { return m_at; }
  std::size_t left() const { return m_bytes.size() - m_at; }
  // The bytes from the current position on, count of them or as many as are left.
  std::span<const std::uint8_t> rest(std::size_t count) const { return m_bytes.subspan(m_at, std::min(count, left())); }

private:
  bool has(std::size_t count) const { return m_ok && count <= left(); }
  void fail() {
    m_ok = false;
    m_at = m_bytes.size();
  }
  std::uint64_t take(std::size_t count) {
    if (!has(count)) return fail(), 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | m_bytes[m_at + i];
    m_at += count;
    return value;
  }

  std::span<const std::uint8_t> m_bytes;
  std::size_t m_at = 0;
  bool m_ok = true;
};

} // namespace wb::host
