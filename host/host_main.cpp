#include "host/host_main.h"

#include "host/command_line.h"
#include "host/video_player.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace wb::host {

namespace {

int play_video(const CommandLine& c) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    log_error("video: SDL cannot start: {}", SDL_GetError());
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Wordbloom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.screen_width,
                                        c.screen_height, flags);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (renderer) VideoPlayer(*renderer).play_fullscreen(c.video);
  else log_error("video: no window: {}", SDL_GetError());
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return renderer ? 0 : 1;
}

} // namespace

int host_main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  auto parsed = CommandLine::parse(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "wordbloom: %s\n%s", parsed.error.c_str(), CommandLine::usage().c_str());
    return 2;
  }
  const CommandLine& c = parsed.command_line;
  switch (c.mode) {
  case CommandLine::Mode::Help:
    std::fputs(CommandLine::usage().c_str(), stdout);
    return 0;
  case CommandLine::Mode::PlayVideo:
    return play_video(c);
  case CommandLine::Mode::Headless:
  case CommandLine::Mode::Window:
    break;
  }
  log_error("not built yet");
  return 1;
}

} // namespace wb::host
