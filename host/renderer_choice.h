#pragma once

#include <optional>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace wb::host {

// Which SDL renderer draws the window. OpenGL pays only where a graphics card does the work: on
// a machine whose OpenGL is a software rasteriser, SDL's software renderer draws the same
// pixels for far less, and loads no OpenGL libraries at all.
enum class RendererKind { Software, Accelerated };

// What WORDBLOOM_RENDERER asks for ("software" or "accelerated"); none when it is unset, empty
// or names neither (that one logged), so that the machine decides.
std::optional<RendererKind> renderer_wish(const char* value);
// True for an OpenGL renderer string that names a rasteriser running on the processor.
bool is_software_rasteriser(std::string_view gl_renderer);
// The window's renderer as WORDBLOOM_RENDERER or the machine says; null when none can be made.
SDL_Renderer* create_window_renderer(SDL_Window& window);

} // namespace wb::host
