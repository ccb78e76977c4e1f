/*
 * Creates the objects and pictures that the host's tests draw and touch. The object helpers build
 * on each other: make_image adds an Image to what make_rect returns, and make_rect passes its work
 * to add_rect. make_picture paints a surface, encodes it as PNG in memory and hands the bytes to
 * Picture::from_png.
 */
#include "tests/host/test_ui.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/host/ui_builder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace wb::host::test {

Object& make_canvas(World& world, std::string name) {
  Object& root = world.create_object(std::move(name));
  root.add_component<RectTransform>();
  root.add_component<Canvas>();
  root.add_component<CanvasScaler>();
  return root;
}

Object& make_rect(World& world, Object& parent, std::string name, Vec2 position, Vec2 size) {
  return add_rect(world, parent, std::move(name), position, size);
}

Object& make_image(World& world, Object& parent, std::string name, Vec2 position, Vec2 size, Color color,
                   bool catches_touches) {
  Object& o = make_rect(world, parent, std::move(name), position, size);
  auto& image = o.add_component<Image>();
  image.set_color(color);
  image.set_raycast_target(catches_touches);
  return o;
}

Picture make_picture(std::string name, int w, int h, const std::function<Rgba(int x, int y)>& pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = pixel(x, y);
      // RGBA32 names the order of bytes in memory, so red comes first on machines of either
      // endianness.
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  // SDL_RWFromMem cannot grow its buffer, so it gets the raw pixel size plus 4096 bytes for what
  // PNG adds.
  std::vector<std::uint8_t> bytes(static_cast<size_t>(w * h * 4 + 4096));
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  IMG_SavePNG_RW(s, rw, 0);
  // The write position is the encoded length; it has to be read before the stream is closed.
  bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return Picture::from_png(std::move(name), std::move(bytes)).value_or(Picture{});
}

} // namespace wb::host::test
