#include "host/window_app.h"

#include "engine/audio/audio_service.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/platform/data_directory_lock.h"
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/desktop_directories.h"
#include "engine/platform/desktop_file_chooser.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferred_languages.h"
#include "engine/runtime/engine.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "host/app_start.h"
#include "host/command_line.h"
#include "host/font_library.h"
#include "host/host_paths.h"
#include "host/mixer_audio_backend.h"
#include "host/renderer.h"
#include "host/renderer_choice.h"
#include "host/sdl_audio_capture.h"
#include "host/sdl_clipboard.h"
#include "host/sdl_input.h"
#include "host/system_printer.h"
#include "host/video_player.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>

namespace wb::host {

namespace {

double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// With no display to reach, SDL falls back to a video driver that draws nowhere; the window would
// run unseen. Only a driver that someone asked for by name (SDL_VIDEODRIVER) is taken as meant.
bool draws_nowhere(std::string_view driver) {
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !asked || driver != asked;
}

#ifdef __EMSCRIPTEN__
extern "C" int wordbloom_has_display();
// The page asks for the full screen at the next touch while the lock is on (host/web/child_lock.js).
extern "C" void wordbloom_child_lock(int on);
#else
int wordbloom_has_display() { return 1; }
#endif

} // namespace

int WindowApp::run(const CommandLine& command_line, const HostPaths& paths) {
  WindowApp app;
  if (Result<void> opened = app.open(command_line, paths); !opened) {
    std::cerr << "wordbloom: " << opened.error().message << "\n";
    return 1;
  }
  app.loop();
  return 0;
}

Result<void> WindowApp::open(const CommandLine& c, const HostPaths& paths) {
  constexpr const char* no_display =
      "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY reaches one); "
      "start it from a desktop session, or use --headless --script FILE for a run without a window";
  if (!wordbloom_has_display()) return failure(no_display);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return failure(format("window: SDL cannot start: {}", SDL_GetError()));
  if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || draws_nowhere(driver)) return failure(no_display);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Android's back key comes to the app as a key instead of closing it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Closing the window is only a window event: the app decides what it means. SDL's quit event then
  // comes from the system alone (a signal, the session ending).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A second copy on the same folder says so and opens no window: the person sees it, not a log.
  const std::filesystem::path data_dir =
      DesktopDirectories(DesktopDirectories::Settings{c.data_dir, paths.content_dir}).data_directory();
  Result<std::unique_ptr<DataDirectoryLock>> lock = lock_data_directory(data_dir);
  if (!lock) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Wordbloom", lock.error().message.c_str(), nullptr) != 0)
      log_warning("window: the message that the data folder is in use cannot be shown: {}", SDL_GetError());
    return lock.error();
  }
  m_lock = lock.take();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  m_window = SDL_CreateWindow("Wordbloom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.screen_width,
                              c.screen_height, flags);
  if (m_window) m_sdl = create_window_renderer(*m_window);
  if (!m_sdl) return failure(format("window: cannot open the window: {}", SDL_GetError()));
  // The app's own wish decides; by default the display may sleep as the system says.
  SDL_EnableScreenSaver();
  SDL_StopTextInput();
  install_services(paths, c);
  m_fonts = std::make_unique<FontLibrary>(FontLibrary::installed_faces());
  m_renderer =
      std::make_unique<Renderer>(*m_sdl, *m_fonts, Renderer::Options{true, SDL_GetWindowPixelFormat(m_window)});
  m_draw_list = std::make_unique<DrawList>();
  m_engine = std::make_unique<Engine>(
      app_engine_options(paths, c.data_dir.value_or(""), {}, c.sample ? StartScene::Sample : StartScene::App));
  m_input = std::make_unique<SdlInput>(m_engine->input());
  m_engine->input().set_screen_size(measure_sizes());
  if (Result<void> started = start_app(*m_engine); !started)
    return failure(format("app: cannot load the first scene: {}", started.error().text()));
  return {};
}

void WindowApp::install_services(const HostPaths& paths, const CommandLine& c) {
  Platform::set_directories(
      std::make_unique<DesktopDirectories>(DesktopDirectories::Settings{c.data_dir, paths.content_dir}));
  Platform::set_clipboard(std::make_unique<SdlClipboard>());
  Platform::set_printer(make_system_printer());
  if (c.seed) Platform::set_random(std::make_unique<Random>(*c.seed));
  use_language(paths.resource_dir,
               c.language ? std::vector<std::string>{*c.language} : preferred_languages_from_environment());
  DesktopAndroidBridge::Settings android;
  android.installed_packages = c.installed_packages;
  Platform::set_android_bridge(
      std::make_unique<DesktopAndroidBridge>(std::move(android), []() -> Clipboard& { return Platform::clipboard(); }));
  auto chooser = std::make_unique<DesktopFileChooser>();
  m_chooser = chooser.get();
  Platform::set_file_chooser(std::move(chooser));
  auto video = std::make_unique<VideoPlayer>(*m_sdl);
  m_video = video.get();
  Platform::set_video_player(std::move(video));
  // The microphone says itself why it cannot record when SDL's audio does not start.
  Platform::set_audio_capture(std::make_unique<SdlAudioCapture>());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_warning("audio: SDL cannot start its audio: {}; the app runs silent", SDL_GetError());
    return;
  }
  if (auto mixer = MixerAudioBackend::open()) {
    m_mixer = mixer.get();
    AudioService::set_backend(std::move(mixer));
  }
}

WindowApp::~WindowApp() {
  // The scene ends while its services still exist; the services go before SDL does.
  m_engine.reset();
  m_input.reset();
  AudioService::set_backend(nullptr);
  Platform::reset();
  m_renderer.reset();
  m_fonts.reset();
  if (m_sdl) SDL_DestroyRenderer(m_sdl);
  if (m_window) SDL_DestroyWindow(m_window);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

void WindowApp::loop() {
  while (!m_quit) {
    SDL_Event event;
    // Sleeping in the event queue until input comes or the next frame is due: no busy waiting.
    if (wait_event(event)) {
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
      m_pacer.wake();
    }
    double now = seconds_now();
    if (m_quit || !m_pacer.frame_due(now)) continue;
    frame(m_pacer.begin_frame(now));
    // With nothing due, no frame runs (nor is the draw list rebuilt) until something is or input
    // comes. The music plays on meanwhile: the mixer has a thread of its own.
    // An open file chooser answers from outside the window: it is looked at every tenth of a second.
    double due = m_engine->next_due_in();
    m_pacer.rest(m_chooser->waiting() ? std::min(due, k_chooser_poll_seconds) : due);
  }
}

bool WindowApp::wait_event(SDL_Event& event) {
  int wait = m_pacer.wait_milliseconds(seconds_now());
  if (wait == FramePacer::k_wait_for_input) return SDL_WaitEvent(&event) == 1;
  return SDL_WaitEventTimeout(&event, wait) == 1;
}

void WindowApp::frame(FramePacer::FrameTime time) {
  m_chooser->poll();
  m_engine->tick(time.seconds, time.idle_seconds);
  m_engine->save_changed_preferences();
  apply_app_wishes();
  if (m_video->shown_count() != m_videos_seen) {
    m_videos_seen = m_video->shown_count();
    m_redraw = true;
  }
  bool changed = m_draw_list->update(m_engine->world());
  if (m_minimised || !(changed || m_redraw)) return;
  // The screen was uncovered or a video drew over it: it is drawn whole again.
  if (m_redraw) m_renderer->invalidate();
  m_redraw = false;
  if (m_renderer->draw(m_draw_list->commands(), m_draw_list->particles())) present();
}

// The software renderer draws into the window's own surface, which it would send to the display
// whole: only the parts that changed are sent instead.
void WindowApp::present() {
  if (m_renderer->software()) {
    std::span<const SDL_Rect> changed = m_renderer->changed();
    SDL_RenderFlush(m_sdl);
    if (SDL_UpdateWindowSurfaceRects(m_window, changed.data(), static_cast<int>(changed.size())) == 0) return;
  }
  SDL_RenderPresent(m_sdl);
}

void WindowApp::apply_app_wishes() {
  Application& app = Platform::application();
  if (app.quit_requested()) m_quit = true;
  if (app.child_lock() != m_child_lock) apply_child_lock(app.child_lock());
  int rate = app.target_frame_rate();
  if (rate <= 0) rate = m_engine->world().clock().target_frame_rate();
  m_pacer.set_frame_rate(rate);
  bool keep_awake = app.display_sleep() == DisplaySleep::KeepAwake;
  if (keep_awake != m_keep_awake) {
    m_keep_awake = keep_awake;
    if (keep_awake)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  // The on-screen keyboard (and the desktop's input method) only while a field has the focus.
  Object* selected = m_engine->input().selected();
  auto* field = selected ? selected->get_component<InputField>() : nullptr;
  bool text_input = field && field->is_focused();
  if (text_input != m_text_input) {
    m_text_input = text_input;
    if (text_input)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
}

void WindowApp::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    // Not the close button (that is a window event alone): the system ends the app.
    log_info("window: the system asks the app to end");
    m_quit = true;
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    handle_window_event(event);
    return;
  }
  // With the child lock on, F11 does not leave the full screen.
  const bool f11 = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0;
  if (event.type == SDL_APP_WILLENTERBACKGROUND)
    set_paused(true, m_focused);
  else if (event.type == SDL_APP_DIDENTERFOREGROUND)
    set_paused(false, m_focused);
  else if (event.type == SDL_DROPFILE)
    drop_file(event.drop);
  else if (f11 && !m_child_lock)
    toggle_fullscreen();
  else if (!f11)
    m_input->handle(event);
}

void WindowApp::drop_file(const SDL_DropEvent& drop) {
  // SDL hands over the text, which is ours to free; a drop of text rather than a file is ignored.
  if (!drop.file) return;
  std::filesystem::path path(drop.file);
  SDL_free(drop.file);
  log_info("window: a file was dropped on the window");
  Platform::file_dropped().raise(path);
  m_pacer.wake();
}

void WindowApp::handle_window_event(const SDL_Event& event) {
  switch (event.window.event) {
  case SDL_WINDOWEVENT_MINIMIZED: set_paused(true, m_focused); break;
  case SDL_WINDOWEVENT_RESTORED:
  case SDL_WINDOWEVENT_MAXIMIZED:
  case SDL_WINDOWEVENT_SHOWN: set_paused(false, m_focused); break;
  case SDL_WINDOWEVENT_FOCUS_LOST: set_paused(m_minimised, false); break;
  case SDL_WINDOWEVENT_FOCUS_GAINED: set_paused(m_minimised, true); break;
  case SDL_WINDOWEVENT_SIZE_CHANGED: resize_screen(); break;
  case SDL_WINDOWEVENT_EXPOSED: m_redraw = true; break;
  case SDL_WINDOWEVENT_CLOSE: request_close(); break;
  default: break;
  }
}

void WindowApp::set_paused(bool minimised, bool focused) {
  m_minimised = minimised;
  m_focused = focused;
  bool paused = minimised || !focused;
  if (!minimised) m_redraw = true;
  if (paused == m_paused) return;
  m_paused = paused;
  log_info("window: app {}", paused ? "paused" : "resumed");
  m_engine->set_paused(paused);
  if (m_mixer) m_mixer->set_device_paused(paused);
}

Vec2 WindowApp::measure_sizes() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(m_sdl, &pw, &ph);
  SDL_GetWindowSize(m_window, &ww, &wh);
  Vec2 output{static_cast<float>(pw), static_cast<float>(ph)};
  m_input->set_sizes(output, {static_cast<float>(ww), static_cast<float>(wh)});
  m_redraw = true;
  return output;
}

// A window, unlike a phone's screen, changes its size while the app runs: the engine hears of it
// as a resized screen, so that the layout measures the new shape and follows it.
void WindowApp::resize_screen() { m_engine->input().resize_screen(measure_sizes()); }

void WindowApp::request_close() {
  Event<>& close = Platform::close_requested();
  if (!close.has_subscribers()) {
    m_quit = true;
    return;
  }
  try {
    close.raise();
  } catch (const std::exception& e) {
    log_error("window: answering the close button failed: {}", e.what());
  }
  m_pacer.wake();
}

void WindowApp::apply_child_lock(bool on) {
  m_child_lock = on;
#ifdef __EMSCRIPTEN__
  // A page holds neither the keyboard nor the full screen by itself; the page does what it can.
  wordbloom_child_lock(on ? 1 : 0);
  log_info("window: child lock {}; the page asks for the full screen at the next touch", on ? "on" : "off");
#else
  const Uint32 full = SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (on) {
    m_full_before_lock = (SDL_GetWindowFlags(m_window) & full) == full;
    // Alt+Tab is not let through the grab, and losing the focus does not minimise the window.
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!m_full_before_lock) SDL_SetWindowFullscreen(m_window, full);
    SDL_SetWindowKeyboardGrab(m_window, SDL_TRUE);
  } else {
    SDL_SetWindowKeyboardGrab(m_window, SDL_FALSE);
    SDL_ResetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED);
    SDL_ResetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS);
    if (!m_full_before_lock) SDL_SetWindowFullscreen(m_window, 0);
  }
  // The grab flag says only what was asked: a Wayland compositor may ignore an X client's grab.
  log_info("window: child lock {}; keyboard grab asked: {}", on ? "on" : "off",
           SDL_GetWindowKeyboardGrab(m_window) == SDL_TRUE ? "yes" : "no");
  resize_screen();
#endif
}

void WindowApp::toggle_fullscreen() {
  bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  resize_screen();
}

} // namespace wb::host
