#include "host/video_player.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "host/video_decoder.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace wb::host {

namespace {

constexpr double k_max_lateness = 0.1;

// What the event queue said while a picture was up.
struct QueueNews {
  bool close = false;  // the window was asked to close
  bool redraw = false; // the window lost what it showed (uncovered, resized)
};

// Empties the event queue. Input is dropped: a tap on the video must neither stop it nor reach
// the screen that follows.
QueueNews read_queue() {
  QueueNews news;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) news.close = true;
    // The close button (a window event alone): it ends the app here too, unless the child lock
    // holds it, as it holds the rest of the app.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
        !Platform::application().child_lock())
      news.close = true;
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      news.redraw = true;
  }
  return news;
}

void present(SDL_Renderer* renderer, SDL_Texture* picture) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

} // namespace

VideoPlayer::Clock VideoPlayer::Clock::system() {
  return {[] {
            return static_cast<double>(SDL_GetPerformanceCounter()) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
          },
          [](double seconds) {
            // Rests until the time is up or an event comes, whichever is first; the event stays queued.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, 1000.0)));
          }};
}

// Waits until the given moment while keeping the window responsive; false if it was closed. A
// still picture may stay up for seconds, so it is drawn again whenever the window loses it.
bool VideoPlayer::wait_until(double moment, SDL_Texture* on_screen) {
  for (;;) {
    QueueNews news = read_queue();
    if (news.close) return false;
    if (news.redraw && on_screen) present(m_renderer, on_screen);
    double left = moment - m_clock.now();
    if (left <= 0.0) return true;
    m_clock.sleep(left);
  }
}

void VideoPlayer::play_fullscreen(const std::filesystem::path& file) {
  Result<std::unique_ptr<VideoDecoder>> opened = VideoDecoder::open(file);
  if (!opened) {
    log_warning("video: skipping '{}': {}", file.string(), opened.error().text());
    return;
  }
  std::unique_ptr<VideoDecoder> decoder = opened.take();
  log_info("video: playing '{}'", file.string());
  TexturePtr texture;
  int texture_w = 0;
  int texture_h = 0;
  double start = m_clock.now();
  double end_time = 0.0;
  bool shown = false;
  SDL_Texture* on_screen = nullptr; // the texture whose picture the window shows
  while (const VideoFrame* frame = decoder->next_frame()) {
    if (!texture || texture_w != frame->width || texture_h != frame->height) {
      on_screen = nullptr;
      texture.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, frame->width,
                                      frame->height));
      texture_w = frame->width;
      texture_h = frame->height;
      if (!texture) {
        log_warning("video: cannot show '{}': {}", file.string(), SDL_GetError());
        return;
      }
    }
    // A picture that is already well late is shown at once and the clock moves on with it, so that
    // a slow machine plays the video more slowly instead of dropping to a still or racing after.
    double late = m_clock.now() - (start + frame->time);
    if (late > k_max_lateness) start += late;
    if (!wait_until(start + frame->time, on_screen)) {
      Platform::application().quit();
      return;
    }
    SDL_UpdateYUVTexture(texture.get(), nullptr, frame->planes[0], frame->pitches[0], frame->planes[1],
                         frame->pitches[1], frame->planes[2], frame->pitches[2]);
    present(m_renderer, texture.get());
    on_screen = texture.get();
    end_time = frame->time + frame->duration;
    if (!shown) ++m_shown;
    shown = true;
  }
  if (!shown) {
    log_warning("video: '{}' has no picture that could be decoded; skipped", file.string());
    return;
  }
  // The last picture stays up for its own duration, as a player would show it.
  if (!wait_until(start + end_time, on_screen)) Platform::application().quit();
}

} // namespace wb::host
