/*
 * Writes preferences as counted text and reads them back all or nothing. encode builds header and
 * entries, then sums what it has so far and appends the closing line. decode moves a Reader
 * through the same layout, collecting into a local map that it returns only after count, checksum
 * and end of text all agree. The two must change together, or saved files become unreadable.
 */
#include "engine/assets/preference_codec.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace wb {

namespace {

constexpr std::string_view k_header = "wordbloom-preferences 1\n";
constexpr std::string_view k_end = "end ";

// The multiplication wraps modulo 2^64 by design. Bytes are taken as unsigned char, since a
// negative char would be sign-extended and change the sum.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string hex(std::uint64_t value) {
  // Sixteen digits and the closing NUL; 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

void append_counted(std::string& out, std::string_view bytes) {
  out.append(std::to_string(bytes.size())).append(":").append(bytes);
}

// Reads the file front to back; any surprise makes the whole file unreadable.
class Reader {
public:
  explicit Reader(std::string_view text) : m_rest(text) {}

  // Consumes the text only on a match, so a caller can try one word and then another at the same
  // place.
  bool literal(std::string_view expected) {
    if (!m_rest.starts_with(expected)) return false;
    m_rest.remove_prefix(expected.size());
    return true;
  }
  // Stops at the first character that is not a digit and leaves it for the next step. No digits,
  // or a value too large for Number, gives nothing.
  template <class Number> std::optional<Number> number(int base = 10) {
    Number value{};
    auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value, base);
    if (error != std::errc() || end == m_rest.data()) return std::nullopt;
    m_rest.remove_prefix(static_cast<size_t>(end - m_rest.data()));
    return value;
  }
  std::optional<std::string> counted() {
    auto size = number<size_t>();
    // The size comes from the file, so it is compared with what is left before use; substr alone
    // would quietly return a shorter text.
    if (!size || !literal(":") || *size > m_rest.size()) return std::nullopt;
    std::string bytes(m_rest.substr(0, *size));
    m_rest.remove_prefix(*size);
    return bytes;
  }
  std::string_view rest() const { return m_rest; }

private:
  std::string_view m_rest;
};

// Reads one line. For "int 11:LaunchCount 4" the key is the 11 bytes after the colon, so spaces or
// newlines within a key cannot end it early.
bool read_entry(Reader& reader, PreferenceValues& values) {
  bool is_int = reader.literal("int ");
  if (!is_int && !reader.literal("text ")) return false;
  auto key = reader.counted();
  if (!key || !reader.literal(" ")) return false;
  PreferenceValue value;
  if (is_int) {
    auto number = reader.number<std::int32_t>();
    if (!number) return false;
    value = *number;
  } else {
    auto text = reader.counted();
    if (!text) return false;
    value = std::move(*text);
  }
  // emplace refuses a key already present, so a duplicate makes the file unreadable instead of
  // letting one entry win.
  return reader.literal("\n") && values.emplace(std::move(*key), std::move(value)).second;
}

} // namespace

std::string PreferenceCodec::encode(const PreferenceValues& values) {
  std::string out(k_header);
  for (const auto& [key, value] : values) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      out.append("int ");
      append_counted(out, key);
      out.append(" ").append(std::to_string(*number));
    } else {
      out.append("text ");
      append_counted(out, key);
      out.append(" ");
      append_counted(out, std::get<std::string>(value));
    }
    out.append("\n");
  }
  // Taken before the closing line is added, because that line carries the sum.
  std::uint64_t sum = checksum(out);
  out.append(k_end).append(std::to_string(values.size())).append(" ").append(hex(sum)).append("\n");
  return out;
}

std::optional<PreferenceValues> PreferenceCodec::decode(std::string_view text) {
  Reader reader(text);
  if (!reader.literal(k_header)) return std::nullopt;
  PreferenceValues values;
  // Ends even on cut text: an entry either consumes bytes or fails, and nothing left to read is a
  // failure. An entry line starts with "int " or "text ", so it cannot be taken for the end.
  while (!reader.rest().starts_with(k_end)) {
    if (!read_entry(reader, values)) return std::nullopt;
  }
  // Sums the bytes consumed so far, so it has to run before the reader passes "end ".
  std::uint64_t expected_sum = checksum(text.substr(0, text.size() - reader.rest().size()));
  reader.literal(k_end);
  auto count = reader.number<size_t>();
  if (!count || *count != values.size() || !reader.literal(" ")) return std::nullopt;
  auto sum = reader.number<std::uint64_t>(16);
  // Anything after the final newline is refused too.
  if (!sum || *sum != expected_sum || !reader.literal("\n") || !reader.rest().empty()) return std::nullopt;
  return values;
}

} // namespace wb
