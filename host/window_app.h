#pragma once

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "host/frame_pacer.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;
struct SDL_DropEvent;

namespace wb {
class DataDirectoryLock;
class DesktopFileChooser;
class DrawList;
class Engine;
} // namespace wb

namespace wb::host {

struct CommandLine;
struct HostPaths;
class FontLibrary;
class MixerAudioBackend;
class Renderer;
class SdlInput;
class VideoPlayer;

// The desktop app: a resizable landscape window (the reference screen unless told otherwise, or the whole
// screen), the engine with the app's first screen, sound through the mixer, and a frame loop
// paced at the app's frame rate. The loop sleeps on the event queue until the next frame is due,
// and draws only frames whose draw list changed; while the engine has nothing due (no tween,
// sequence, delayed call or busy component) it runs no frames at all until the next due moment or
// the next event, so an idle screen costs next to nothing.
// Minimising the window or leaving it pauses the app (and its sound); coming back resumes it.
// Closing the window is a request the app answers (with its child lock on it opens the parents'
// gate); a quit that the system asks for (SIGTERM, SIGINT, the session ending) is obeyed, after
// the app's orderly end has saved what it holds.
class WindowApp {
public:
  // Runs until the window is closed or the app quits; the process exit code.
  static int run(const CommandLine& command_line, const HostPaths& paths);

  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

private:
  WindowApp() = default;
  Result<void> open(const CommandLine& command_line, const HostPaths& paths);
  void install_services(const HostPaths& paths, const CommandLine& command_line);
  void loop();
  void handle(const SDL_Event& event);
  void handle_window_event(const SDL_Event& event);
  void drop_file(const SDL_DropEvent& drop);
  static constexpr double k_chooser_poll_seconds = 0.1;
  // The next event, waiting no longer than the pacer allows; false when none came in that time.
  bool wait_event(SDL_Event& event);
  void frame(FramePacer::FrameTime time);
  // The renderer's output size in pixels, after handing both sizes to the input.
  Vec2 measure_sizes();
  void resize_screen();
  void set_paused(bool minimised, bool focused);
  void apply_app_wishes();
  void present();
  void toggle_fullscreen();
  // Holds the full screen and the keyboard while the app's child lock is on; gives both back off.
  void apply_child_lock(bool on);
  // The window's close button: the app decides (with no listener, the app ends).
  void request_close();

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_sdl = nullptr;
  std::unique_ptr<FontLibrary> m_fonts;
  std::unique_ptr<Renderer> m_renderer;
  std::unique_ptr<DrawList> m_draw_list;
  // Held for the window's life, from before the engine reads the data folder until after it ends.
  std::unique_ptr<DataDirectoryLock> m_lock;
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<SdlInput> m_input;
  MixerAudioBackend* m_mixer = nullptr;
  VideoPlayer* m_video = nullptr;
  DesktopFileChooser* m_chooser = nullptr;
  FramePacer m_pacer;
  int m_videos_seen = 0;
  bool m_quit = false;
  bool m_redraw = true;
  bool m_minimised = false;
  bool m_focused = true;
  bool m_paused = false;
  bool m_keep_awake = false;
  bool m_text_input = false;
  bool m_child_lock = false;
  // Whether the window was full screen before the child lock made it so.
  bool m_full_before_lock = false;
};

} // namespace wb::host
