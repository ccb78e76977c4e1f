#include "tests/host/build_tree_paths.h"

#include "engine/ui/draw_list.h"
#include "host/app_start.h"
#include "host/font_library.h"
#include "host/headless_session.h"
#include "host/host_paths.h"
#include "host/renderer.h"
#include "host/script.h"
#include "host/software_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace wb::host {
namespace {

// The real app in a headless session, drawn every few frames on two software screens: one that
// keeps its layers and redraws only what changed, one that draws everything afresh. Both must
// hold the same pixels at every moment, through the home screen, a popup over it, the picker and
// the cards moving in and out.
class CachedDrawingTest : public ::testing::Test {
protected:
  CachedDrawingTest() : m_dir(std::filesystem::temp_directory_path() / ("wb-cached-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_dir);
    HostPaths paths = build_tree_paths();
    HeadlessSession::Settings s;
    s.content_dir = paths.content_dir;
    s.resource_dir = paths.resource_dir;
    s.data_dir = m_dir / "data";
    s.seed = 7;
    s.engine = app_engine_options(paths, {}, {});
    m_session = std::make_unique<HeadlessSession>(std::move(s));
    m_fonts = std::make_unique<FontLibrary>(FontLibrary::installed_faces());
    const int w = CommandLine::k_default_width, h = CommandLine::k_default_height;
    m_cached = SoftwareScreen::create(w, h, *m_fonts);
    m_fresh = SoftwareScreen::create(w, h, *m_fonts, Renderer::Options{.cache_layers = false});
  }
  ~CachedDrawingTest() override {
    // The screens and fonts go while SDL and its font library, which the session started, still run.
    m_cached.reset();
    m_fresh.reset();
    m_fonts.reset();
    m_session.reset();
    std::filesystem::remove_all(m_dir);
  }

  void run(const std::string& text) {
    auto parsed = Script::parse(text);
    ASSERT_TRUE(parsed.ok()) << script_failure_text(parsed.error(), "test");
    ASSERT_EQ(m_session->run(parsed.value(), "test.script", m_errors), 0) << m_errors.str();
  }

  // Steps the app by `seconds` in short waits, drawing the cached screen after each and
  // comparing it with a fresh drawing.
  void play(const std::string& moment, double seconds) {
    for (double t = 0.0; t < seconds; t += k_step) {
      run("wait " + std::to_string(k_step));
      m_list.update(m_session->engine().world());
      m_cached->draw(m_list.commands(), m_list.particles());
      const Renderer::FrameStats& stats = m_cached->renderer().last_frame();
      if (stats.pixels_redrawn > 0 && stats.pixels_redrawn < area()) ++m_partial_frames;
      if (stats.layer_composed) ++m_layers_composed;
      expect_unchanged_outside_changed_parts(moment + " at " + std::to_string(t) + " s");
      m_fresh->draw(m_list.commands(), m_list.particles());
      expect_same(moment + " at " + std::to_string(t) + " s");
    }
  }

  // The window presents only the parts the renderer says it changed: every pixel outside them must
  // be what was shown before, or the screen would show a mix of two frames.
  void expect_unchanged_outside_changed_parts(const std::string& moment) {
    SDL_Surface& a = m_cached->surface();
    std::vector<char> changed(static_cast<size_t>(a.w) * a.h, 0);
    for (const SDL_Rect& r : m_cached->renderer().changed())
      for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, a.h); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, a.w); ++x) changed[static_cast<size_t>(y) * a.w + x] = 1;
    std::vector<Uint32> now(changed.size());
    for (int y = 0; y < a.h; ++y) {
      const auto* row = static_cast<const Uint32*>(a.pixels) + y * a.pitch / 4;
      std::copy(row, row + a.w, now.begin() + static_cast<std::ptrdiff_t>(y) * a.w);
    }
    int outside = 0;
    for (size_t i = 0; i < now.size() && !m_shown.empty(); ++i) outside += !changed[i] && now[i] != m_shown[i] ? 1 : 0;
    EXPECT_EQ(outside, 0) << moment << ": pixels changed outside the parts to present";
    m_shown = std::move(now);
  }

  void expect_same(const std::string& moment) {
    SDL_Surface& a = m_cached->surface();
    SDL_Surface& b = m_fresh->surface();
    int differing = 0, first_x = -1, first_y = -1;
    Uint32 first_a = 0, first_b = 0;
    for (int y = 0; y < a.h; ++y) {
      const auto* row_a = static_cast<const Uint32*>(a.pixels) + y * a.pitch / 4;
      const auto* row_b = static_cast<const Uint32*>(b.pixels) + y * b.pitch / 4;
      for (int x = 0; x < a.w; ++x) {
        if (row_a[x] == row_b[x]) continue;
        if (differing++ == 0) first_x = x, first_y = y, first_a = row_a[x], first_b = row_b[x];
      }
    }
    EXPECT_EQ(differing, 0) << moment << ": first at (" << first_x << ", " << first_y << "), " << std::hex << first_a
                            << " instead of " << first_b;
  }

  long long area() const { return static_cast<long long>(m_cached->width()) * m_cached->height(); }

  static constexpr double k_step = 0.05;

  std::filesystem::path m_dir;
  std::ostringstream m_errors;
  std::unique_ptr<HeadlessSession> m_session;
  std::unique_ptr<FontLibrary> m_fonts;
  std::unique_ptr<SoftwareScreen> m_cached;
  std::unique_ptr<SoftwareScreen> m_fresh;
  DrawList m_list;
  // The cached screen as last drawn.
  std::vector<Uint32> m_shown;
  int m_partial_frames = 0;
  int m_layers_composed = 0;
};

TEST_F(CachedDrawingTest, RedrawingOnlyWhatChangedLooksTheSameAsDrawingEverything) {
  ASSERT_TRUE(start_app(m_session->engine()).ok());
  play("the home screen", 0.8);
  run("tap **/btn_ParentSection");
  play("the parents' gate opening", 0.6);
  run("tap **/Key_2\ntap **/Key_1");
  play("digits typed on the gate", 0.3);
  run("back");
  play("the gate closing", 0.6);
  run("tap **/btn_Play");
  play("the picker", 0.8);
  run("tap Main/UICanvas/SelectCategories/Panel/Category_1");
  // The first card comes up and moves out again; the second moves in.
  play("cards moving", 7.0);
  // The comparison means something only if the cached screen did draw parts of frames over a
  // composed layer.
  EXPECT_GT(m_partial_frames, 0);
  EXPECT_GT(m_layers_composed, 0);
}

} // namespace
} // namespace wb::host
