/*
 * Turns the command line into one of the program's modes and the outcome into an exit code. A
 * headless run converts the options into session settings and then goes to the monkey run or to a
 * script, which is loaded, played in a started app and closed with the session's end(). A bad
 * command line gives 2, a failed start or run 1.
 */
#include "host/host_main.h"

#include "engine/core/log.h"
#include "engine/platform/preferred_languages.h"
#include "host/allocator_settings.h"
#include "host/app_start.h"
#include "host/command_line.h"
#include "host/headless_session.h"
#include "host/host_paths.h"
#include "host/monkey_run.h"
#include "host/script.h"
#include "host/video_player.h"
#include "host/window_app.h"

#include <SDL.h>
#include <cstdio>
#include <iostream>
#include <vector>

namespace wb::host {

namespace {

// Each step needs the one before, so a null renderer stands for a failure of either window or
// renderer and decides the exit code. 0 says that the video could be shown on something, not that
// the file played.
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
  if (renderer)
    VideoPlayer(*renderer).play_fullscreen(c.video);
  else
    log_error("video: no window: {}", SDL_GetError());
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return renderer ? 0 : 1;
}

// An unset data folder is passed on unset, which makes the session create a temporary one.
HeadlessSession::Settings headless_settings(const CommandLine& c) {
  HostPaths paths = HostPaths::resolve(c);
  HeadlessSession::Settings settings;
  settings.content_dir = paths.content_dir;
  settings.resource_dir = paths.resource_dir;
  settings.data_dir = c.data_dir;
  settings.trace_file = c.trace;
  settings.screen_width = c.screen_width;
  settings.screen_height = c.screen_height;
  settings.seed = c.seed;
  settings.installed_packages = c.installed_packages;
  settings.offline = c.offline;
  settings.desktop = c.desktop;
  // A language on the command line replaces the environment's list as a whole rather than going in
  // front of it.
  settings.languages = c.language ? std::vector<std::string>{*c.language} : preferred_languages_from_environment();
  settings.engine = app_engine_options(paths, {}, {}, c.sample ? StartScene::Sample : StartScene::App);
  return settings;
}

// A monkey run takes precedence: the script is not even loaded then.
int run_headless(const CommandLine& c) {
  if (c.monkey_events) return run_monkey(headless_settings(c), *c.monkey_events, std::cout, std::cerr);
  // Loaded before the session is built, so an unreadable script fails without a data folder or
  // services being set up.
  Result<Script> loaded = Script::load(c.script);
  if (!loaded) {
    std::cerr << script_failure_text(loaded.error(), c.script.string());
    return 1;
  }
  HeadlessSession session(headless_settings(c));
  // Must come before engine() is used: no engine is made when the data folder's lock is not
  // obtained.
  if (Result<void> r = session.ready(); !r) {
    std::cerr << HeadlessSession::unready_text(r.error());
    return 1;
  }
  if (Result<void> started = start_app(session.engine()); !started) {
    log_error("app: cannot load the first scene: {}", started.error().text());
    std::cerr << "wordbloom: the first scene could not be loaded (see the log above)\n";
    return 1;
  }
  // The code goes through end() because destroying the scene can still write trace lines, and
  // losing one turns a 0 into 1.
  int code = session.run(loaded.value(), c.script.string(), std::cerr);
  return session.end(code, std::cerr);
}

} // namespace

int host_main(int argc, char** argv) {
  AllocatorSettings::apply();
  // Skips the program's name; the views point into argv, which lasts as long as the process.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  Result<CommandLine> parsed = CommandLine::parse(args);
  if (!parsed.ok()) {
    // A mistake on the command line: say what it was and where the options are, as other
    // programs do, and exit with 2 so that scripts can tell it from a failed run.
    std::fprintf(stderr, "wordbloom: %s\nTry 'wordbloom --help' for the list of options.\n",
                 parsed.error().message.c_str());
    return 2;
  }
  const CommandLine& c = parsed.value();
  switch (c.mode) {
  case CommandLine::Mode::Help: std::fputs(CommandLine::usage().c_str(), stdout); return 0;
  case CommandLine::Mode::Version: std::fputs(CommandLine::version().c_str(), stdout); return 0;
  case CommandLine::Mode::PlayVideo: return play_video(c);
  case CommandLine::Mode::Headless: return run_headless(c);
  case CommandLine::Mode::Window: break;
  }
  return WindowApp::run(c, HostPaths::resolve(c));
}

} // namespace wb::host
