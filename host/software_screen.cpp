#include "host/software_screen.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wb::host {

std::unique_ptr<SoftwareScreen> SoftwareScreen::create(int width, int height, FontLibrary& fonts,
                                                       Renderer::Options options) {
  std::unique_ptr<SoftwareScreen> s(new SoftwareScreen());
  s->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (s->m_surface) s->m_sdl = SDL_CreateSoftwareRenderer(s->m_surface);
  if (!s->m_sdl) {
    log_error("screen: cannot make a {}x{} software screen: {}", width, height, SDL_GetError());
    return nullptr;
  }
  // The layers are kept in the surface's own format, so that copying them out is exact.
  options.layer_format = SDL_PIXELFORMAT_RGBA32;
  options.surface = s->m_surface;
  s->m_renderer = std::make_unique<Renderer>(*s->m_sdl, fonts, options);
  return s;
}

SoftwareScreen::~SoftwareScreen() {
  // The renderer's textures go before the SDL renderer that owns them.
  m_renderer.reset();
  if (m_sdl) SDL_DestroyRenderer(m_sdl);
  if (m_surface) SDL_FreeSurface(m_surface);
}

int SoftwareScreen::width() const { return m_surface->w; }
int SoftwareScreen::height() const { return m_surface->h; }

Result<void> SoftwareScreen::save_png(const std::filesystem::path& file) const {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return failure("cannot make the folder '" + file.parent_path().string() + "': " + ec.message());
  SDL_RenderFlush(m_sdl);
  // The file is opened here rather than by SDL: a full device refuses only the buffered bytes at
  // the flush, and SDL's own closing would drop that error, so the picture would pass as written.
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return failure("cannot write '" + file.string() + "': " + std::strerror(errno));
  SDL_RWops* stream = SDL_RWFromFP(out, SDL_FALSE);
  std::string why;
  if (!stream || IMG_SavePNG_RW(m_surface, stream, 1) != 0) why = IMG_GetError();
  if ((std::fflush(out) != 0 || std::ferror(out)) && why.empty()) why = std::strerror(errno);
  if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
  if (!why.empty()) return failure("cannot write '" + file.string() + "': " + why);
  return {};
}

} // namespace wb::host
