#pragma once

#include "engine/assets/picture.h"

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// An image surface of cairo, owned: a picture decoded for a page, or a page drawn for a preview.
// An empty one (a picture that did not decode) is false.
class PictureSurface {
public:
  PictureSurface() = default;
  explicit PictureSurface(cairo_surface_t* surface);
  ~PictureSurface();
  PictureSurface(PictureSurface&& other) noexcept;
  PictureSurface& operator=(PictureSurface&& other) noexcept;
  PictureSurface(const PictureSurface&) = delete;
  PictureSurface& operator=(const PictureSurface&) = delete;

  static PictureSurface Decode(const wb::Picture& picture);
  // The edges of this picture, dark lines on white: where its colour or its coverage changes
  // sharply, thickened to a line a child can colour up to.
  PictureSurface Outline() const;
  std::vector<std::uint8_t> EncodePng() const;
  // A smoothly scaled copy whose longer side is longest_side pixels.
  PictureSurface Scaled(int longest_side) const;

  // The size smaller pictures' outlines are enlarged to: printed 19 cm wide, about 100 dots an inch.
  static constexpr int k_outline_side = 768;

  explicit operator bool() const { return m_surface != nullptr; }
  cairo_surface_t* get() const { return m_surface; }
  int width() const;
  int height() const;

private:
  PictureSurface EdgesAtOwnSize() const;

  cairo_surface_t* m_surface = nullptr;
};
