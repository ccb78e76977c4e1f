#pragma once

#include "engine/core/result.h"
#include "host/renderer.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace wb::host {

// A screen in memory: SDL's software renderer drawing into a surface, with the same Renderer as
// the window. The headless runner takes its screenshots here, so they need no display.
class SoftwareScreen {
public:
  // Null, with a log line, when SDL cannot make the surface or the renderer.
  static std::unique_ptr<SoftwareScreen> create(int width, int height, FontLibrary& fonts,
                                                Renderer::Options options = {});
  ~SoftwareScreen();
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  void draw(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles = {}) {
    m_renderer->draw(commands, particles);
  }
  const Renderer& renderer() const { return *m_renderer; }
  Renderer& renderer() { return *m_renderer; }
  // Writes what was drawn last as a PNG, making missing folders.
  Result<void> save_png(const std::filesystem::path& file) const;

  SDL_Surface& surface() const { return *m_surface; }
  int width() const;
  int height() const;

private:
  SoftwareScreen() = default;

  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_sdl = nullptr;
  std::unique_ptr<Renderer> m_renderer;
};

} // namespace wb::host
