/*
 * Chooses the SDL renderer for a window by asking the cheapest questions first.
 * create_window_renderer() takes the environment's wish, and without one looks for a graphics
 * device node before any OpenGL is loaded. After that an accelerated renderer is made and asked
 * what draws behind it; a software rasteriser found there is given up for SDL's own software
 * renderer. An explicit wish for acceleration skips both checks, so it keeps even a rasteriser.
 */
#include "host/renderer_choice.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace wb::host {

namespace {

constexpr unsigned int k_gl_renderer = 0x1F01;

// Without a graphics device node no OpenGL can be anything but a software rasteriser, so there is
// no need to load it to ask.
bool has_graphics_device() {
  // With an error code, a missing /dev/dri gives an empty range, and so false, instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
}

// What draws behind an SDL renderer: its OpenGL renderer string, or "software".
std::string drawn_by(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) return "software";
  if (!std::string_view(info.name).starts_with("opengl")) return info.name;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // An OpenGL context has to be current for this call, which holds right after SDL has made its
  // OpenGL renderer. A null function or string falls back to SDL's own name for the renderer.
  const unsigned char* name = get_string ? get_string(k_gl_renderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : info.name;
}

SDL_Renderer* create_software(SDL_Window& window) {
  // SDL would otherwise put the window's pixels through an OpenGL texture where it can.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::optional<RendererKind> renderer_wish(const char* value) {
  if (!value || !*value) return std::nullopt;
  const std::string_view wish(value);
  if (wish == "software") return RendererKind::Software;
  if (wish == "accelerated") return RendererKind::Accelerated;
  log_warning("window: WORDBLOOM_RENDERER is '{}', neither 'software' nor 'accelerated'; the machine decides", wish);
  return std::nullopt;
}

bool is_software_rasteriser(std::string_view gl_renderer) {
  // Matched as a substring and by case: "llvmpipe (LLVM 15, 256 bits)" is caught, while the plain
  // "software" that drawn_by() may return is not.
  static constexpr std::array<std::string_view, 4> k_names{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
  for (std::string_view name : k_names)
    if (gl_renderer.find(name) != std::string_view::npos) return true;
  return false;
}

SDL_Renderer* create_window_renderer(SDL_Window& window) {
  std::optional<RendererKind> wish = renderer_wish(std::getenv("WORDBLOOM_RENDERER"));
  if (!wish && !has_graphics_device()) {
    log_info("window: no graphics device; drawing with the software renderer");
    return create_software(window);
  }
  if (wish == RendererKind::Software) return create_software(window);
  SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    log_warning("window: no accelerated renderer ({}); drawing with the software renderer", SDL_GetError());
    return create_software(window);
  }
  const std::string by = drawn_by(renderer);
  if (!wish && is_software_rasteriser(by)) {
    log_info("window: OpenGL is '{}', a software rasteriser; drawing with the software renderer", by);
    // SDL allows a window one renderer at a time, so this one has to go before the next is made.
    SDL_DestroyRenderer(renderer);
    return create_software(window);
  }
  log_info("window: drawing with '{}'", by);
  return renderer;
}

} // namespace wb::host
