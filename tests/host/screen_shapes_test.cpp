/*
 * Runs the real app headless at several screen sizes and measures where the drawn controls end up.
 * ShapeRun owns one session; the tests drive it with script text, then have it compare the drawn
 * controls' rectangles with the width and height it holds. Two tests start a fresh app for each
 * size, and the third resizes a single running one. Steps build on the screen the previous step
 * left open, so their order matters and a failed step ends the test.
 */
#include "tests/host/build_tree_paths.h"

#include "host/app_start.h"
#include "host/headless_session.h"
#include "host/host_paths.h"
#include "host/script.h"

#include "navigation/stack_manager.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace wb::host {
namespace {

// Backdrops drawn larger than the screen on purpose: hills, a meadow and a sun that run off its
// edges. Everything else that is drawn must lie on the screen.
const std::set<std::string> k_bleeding = {"HillBack", "HillFront", "Meadow", "Sun"};

// The real app at one screen size in a headless session, with the parents' gate's challenge known
// from the seed ("Two, One, Three").
class ShapeRun {
public:
  ShapeRun(int width, int height) : m_width(float(width)), m_height(float(height)) {
    HostPaths paths = build_tree_paths();
    HeadlessSession::Settings s;
    s.content_dir = paths.content_dir;
    s.resource_dir = paths.resource_dir;
    s.screen_width = width;
    s.screen_height = height;
    // The key taps at the gate answer this seed's first challenge, so another seed needs other
    // taps and another expected text.
    s.seed = 11;
    s.engine = app_engine_options(paths, {}, {});
    m_session = std::make_unique<HeadlessSession>(std::move(s));
    // gtest does not allow its ASSERT macros in a constructor, so a failed start is recorded with
    // EXPECT and does not stop the test here.
    Result<void> started = start_app(m_session->engine());
    EXPECT_TRUE(started.ok()) << started.error().text();
  }

  // Parses the text, then plays it on the one session, so screens opened by one call are still
  // open in the next. A parse failure runs nothing; either kind of failure marks the test failed
  // and returns false for the caller to stop on.
  bool run(const std::string& text) {
    auto parsed = Script::parse(text);
    if (!parsed) {
      ADD_FAILURE() << script_failure_text(parsed.error(), "test");
      return false;
    }
    bool ok = m_session->run(parsed.value(), "test.script", m_errors) == 0;
    EXPECT_TRUE(ok) << m_errors.str();
    return ok;
  }

  Engine& engine() { return m_session->engine(); }
  // A window resized by hand: the screen the checks measure against changes with it.
  void resize(int width, int height) {
    m_width = float(width);
    m_height = float(height);
    engine().input().resize_screen({m_width, m_height});
  }

  bool open(const std::string& screen) {
    StackManager* stack = StackManager::Instance();
    return stack && stack->SpawnUIScreen(screen) != nullptr;
  }

  // Every drawn control lies on the screen (half a pixel of rounding allowed).
  void ExpectAllOnScreen(const std::string& screen) {
    for (const DrawnGraphic& drawn : ui_drawn_controls(m_session->engine().world())) {
      const Object& o = drawn.graphic->object();
      if (k_bleeding.contains(o.name())) continue;
      Rect r = screen_rect(o);
      // The loop goes on after a failure, so one pass reports each control that sticks out. On a
      // 1280-wide screen a right edge at 1280.5 passes and one at 1280.6 fails.
      bool inside =
          r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= m_width + 0.5f && r.y + r.height <= m_height + 0.5f;
      EXPECT_TRUE(inside) << screen << ": " << o.path() << " at " << r.x << ", " << r.y << " size " << r.width << " x "
                          << r.height;
    }
  }

private:
  float m_width, m_height;
  std::ostringstream m_errors;
  std::unique_ptr<HeadlessSession> m_session;
};

TEST(ScreenShapes, TheFourMainScreensKeepEveryControlOnTheScreenAtEveryShape) {
  const std::pair<int, int> sizes[] = {{2048, 1536}, {960, 640}, {1280, 800}, {1136, 640}, {1920, 1080}, {2400, 1080}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // A new session for each size starts the seed afresh, so the gate shows the same first
    // challenge at each shape.
    ShapeRun r(w, h);
    ASSERT_TRUE(r.run("wait 0.8\nexpect-active Main/UICanvas/MainScreen/btn_Play\n"));
    r.ExpectAllOnScreen("home");
    // The gate is opened first, while the seed's first challenge is still to come.
    ASSERT_TRUE(r.run("tap **/btn_ParentSection\nwait 0.8\nexpect-text **/txtDisplayText \"Two, One, Three\"\n"));
    r.ExpectAllOnScreen("parents' gate");
    ASSERT_TRUE(r.run("tap **/Key_2\ntap **/Key_1\ntap **/Key_3\nwait 1.2\n"
                      "expect-active **/Settings_Screen/Panel/MusicOnOff\n"));
    r.ExpectAllOnScreen("settings");
    ASSERT_TRUE(r.run("back\nwait 0.8\ntap **/btn_Play\nwait 0.8\n"
                      "expect-active Main/UICanvas/SelectCategories/Panel/Category_10\n"));
    r.ExpectAllOnScreen("picker");
    ASSERT_TRUE(r.run("tap Main/UICanvas/SelectCategories/Panel/Category_1\nwait 3.0\n"
                      "expect-active Main/UICanvas/GamePlay/CommonWords_Mode\n"));
    r.ExpectAllOnScreen("card in play");
  }
}

TEST(ScreenShapes, EveryPopupOfTheParentsAreaKeepsOnTheScreenAtEveryShape) {
  const std::pair<int, int> sizes[] = {{2048, 1536}, {960, 640}, {1280, 800}, {1136, 640}, {1920, 1080}, {2400, 1080}};
  const char* popups[] = {"ParentsPanel",    "AddEditUser",        "AddUserDetails",
                          "EditUserDetails", "DeleteUserFromGame", "ConnectionError"};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ShapeRun r(w, h);
    ASSERT_TRUE(r.run("wait 0.8\n"));
    for (const char* popup : popups) {
      ASSERT_TRUE(r.open(popup)) << popup;
      ASSERT_TRUE(r.run("wait 0.8\n"));
      r.ExpectAllOnScreen(popup);
      // Returning to the main screen before the next popup opens gives each one the same starting
      // point.
      ASSERT_TRUE(r.run("back\nwait 0.8\nexpect-active Main/UICanvas/MainScreen\n"));
    }
  }
}

TEST(ScreenShapes, AResizedWindowLaysTheOpenScreensOutForItsNewShape) {
  ShapeRun r(2400, 1080);
  ASSERT_TRUE(r.run("wait 0.8\ntap **/btn_Play\nwait 0.8\n"));
  Object* canvas = r.engine().world().find("UICanvas");
  Object* title = r.engine().world().find("TitleArea");
  ASSERT_TRUE(canvas && title);
  auto* scaler = canvas->get_component<CanvasScaler>();
  struct Step {
    int width, height;
    Vec2 reference;
    float titleScale;
  };
  // The reference keeps width 1136 and takes its height from the shape: 1136 x 1536 / 2048 = 852,
  // and 1136 x 800 / 1280 = 710. At 2400 x 1080 that sum would give 511, and 640 is expected
  // instead. The title shrinks on the shape narrower than 1.6: 1.333 / 1.6 = 0.833; at 1.6 and
  // wider it stays at 1. The last step returns to the starting size.
  const Step steps[] = {{2048, 1536, {1136, 852}, 2048.0f / 1536.0f / 1.6f},
                        {1280, 800, {1136, 710}, 1.0f},
                        {2400, 1080, {1136, 640}, 1.0f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    r.resize(s.width, s.height);
    ASSERT_TRUE(r.run("wait 0.2\n"));
    EXPECT_NEAR(scaler->reference_resolution().x, s.reference.x, 0.01f);
    EXPECT_NEAR(scaler->reference_resolution().y, s.reference.y, 0.01f);
    EXPECT_NEAR(title->transform().local_scale().x, s.titleScale, 1e-4f);
    r.ExpectAllOnScreen("picker, resized");
  }
}

} // namespace
} // namespace wb::host
