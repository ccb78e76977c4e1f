#pragma once

#include "engine/assets/encoded_asset.h"

#include <optional>

namespace wb {

// An encoded PNG picture with its size in pixels, as read from the file's header; decoding is
// the host's work. A default picture is empty (not valid).
class Picture : public EncodedAsset {
public:
  Picture() = default;

  // Pictures wider or higher than this are refused: decoded, a picture takes 4 bytes a pixel (64 MB
  // at this size), and the app's largest pictures are 512 pixels a side.
  static constexpr std::uint32_t k_max_side = 4096;

  // Nothing when bytes are not a PNG with a sane header, and, with a log line, when the header
  // states more than k_max_side pixels either way.
  static std::optional<Picture> from_png(std::string name, std::vector<std::uint8_t> bytes);

  int width() const { return m_width; }
  int height() const { return m_height; }

private:
  Picture(std::string name, std::vector<std::uint8_t> bytes, int width, int height)
      : EncodedAsset(std::move(name), std::move(bytes)), m_width(width), m_height(height) {}

  int m_width = 0;
  int m_height = 0;
};

} // namespace wb
