/*
 * Turns attribute text into typed values by one pattern: parse into locals, check everything, and
 * assign the output last. Ints and floats go through parse_number. Vectors and numeric colours are
 * cut up by split_numbers and read piece by piece in parse_floats, while colours starting with '#'
 * take the hex path. An error about one piece is replaced by one that quotes the whole text.
 */
#include "engine/core/field_codec.h"

#include "engine/core/format.h"
#include "engine/core/text.h"

#include <charconv>
#include <vector>

namespace wb {

// The pieces are views into text, so they must not outlive it. Runs of separators count as one:
// "1, 2" gives "1" and "2", and blank text gives no pieces.
static std::vector<std::string_view> split_numbers(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  return parts;
}

std::string FieldCodec::parse(std::string_view text, bool& out) {
  text = trim(text);
  if (text == "true" || text == "1")
    out = true;
  else if (text == "false" || text == "0")
    out = false;
  else
    return format("'{}' is not a bool (true or false)", text);
  return {};
}

// from_chars reads the whole text or the value is refused ("1.5" is no int, "2x" no number).
template <class N> static std::string parse_number(std::string_view text, N& out, std::string_view what) {
  text = trim(text);
  // from_chars accepts a minus sign but no plus, so one plus is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  N value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number out of range for N sets ec, so it is refused like malformed text.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    return format("'{}' is not {}", text, what);
  out = value;
  return {};
}

std::string FieldCodec::parse(std::string_view text, int& out) { return parse_number(text, out, "an int"); }
std::string FieldCodec::parse(std::string_view text, float& out) { return parse_number(text, out, "a number"); }

std::string FieldCodec::parse(std::string_view text, std::string& out) {
  out = std::string(text);
  return {};
}

// Writes out as it goes, so a failure can leave it half filled; callers pass a local array with
// room for max_count floats.
static std::string parse_floats(std::string_view text, float* out, size_t min_count, size_t max_count,
                                std::string_view what) {
  auto parts = split_numbers(text);
  if (parts.size() < min_count || parts.size() > max_count) return format("'{}' is not a {}", text, what);
  for (size_t i = 0; i < parts.size(); ++i) {
    float v = 0.0f;
    if (!FieldCodec::parse(parts[i], v).empty()) return format("'{}' is not a {}", text, what);
    out[i] = v;
  }
  return {};
}

std::string FieldCodec::parse(std::string_view text, Vec2& out) {
  float v[2];
  if (auto e = parse_floats(text, v, 2, 2, "Vec2 (x y)"); !e.empty()) return e;
  out = {v[0], v[1]};
  return {};
}

std::string FieldCodec::parse(std::string_view text, Vec3& out) {
  float v[3];
  if (auto e = parse_floats(text, v, 3, 3, "Vec3 (x y z)"); !e.empty()) return e;
  out = {v[0], v[1], v[2]};
  return {};
}

static int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

static std::string parse_hex_color(std::string_view text, Color& out) {
  std::string_view hex = text.substr(1);
  if (hex.size() != 6 && hex.size() != 8) return format("'{}' is not a colour (#RRGGBB or #RRGGBBAA)", text);
  float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = hex_digit(hex[i]), lo = hex_digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return format("'{}' is not a colour (#RRGGBB or #RRGGBBAA)", text);
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128, stored as about 0.502. With six digits
    // the loop never reaches channel[3], so alpha stays 1.
    channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channel[0], channel[1], channel[2], channel[3]};
  return {};
}

std::string FieldCodec::parse(std::string_view text, Color& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '#') return parse_hex_color(text, out);
  // Alpha keeps this 1 when only three numbers are given.
  float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  if (auto e = parse_floats(text, v, 3, 4, "colour (#RRGGBB, #RRGGBBAA or r g b a)"); !e.empty()) return e;
  out = {v[0], v[1], v[2], v[3]};
  return {};
}

} // namespace wb
