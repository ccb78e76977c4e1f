#pragma once

#include "learning/quick_facts_scroll_manager.h"
#include "navigation/input_controller.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace wb::test {

// A pager of a few pages on a 1136 x 640 screen, run from its first frame: a masked viewport,
// the strip with the pager and its pages 727 units apart, and a dot panel with one dot a page.
// Times are seconds since the strip's first frame, reached by stepping the simulated clock.
class PagerTest : public ::testing::Test {
protected:
  static constexpr double k_frame = 1.0 / 60.0;
  static constexpr float k_step = QuickFactsScrollManager::k_page_step;

  void SetUp() override { InputController::EnableInput(); }
  void TearDown() override {
    world.clear();
    InputController::EnableInput();
  }

  void build(int pages = 3) {
    events.set_screen_size({1136.0f, 640.0f});
    events.install_input_hook();
    Object& canvas = world.create_object("Canvas");
    canvas.add_component<Canvas>();
    canvas.add_component<CanvasScaler>();
    viewport = &rect("Viewport", canvas, {540, 290});
    viewport->add_component<RectMask>();
    strip = &rect("Strip", *viewport, {540, 290});
    dots = &rect("Dots", canvas, {34.0f * static_cast<float>(pages), 24}, {0, -250});
    for (int k = 0; k < pages; ++k) {
      rect("Page" + std::to_string(k), *strip, {520, 280}, {k_step * static_cast<float>(k), 0}).add_component<Image>();
      auto& dot =
          rect("Dot" + std::to_string(k), *dots, {22, 22}, {34.0f * static_cast<float>(k), 0}).add_component<Image>();
      dot.set_picture(k == 0 ? on : off);
    }
    pager = &strip->add_component<QuickFactsScrollManager>();
    pager->circlePanel = dots->ref();
    pager->circleEnable = on;
    pager->circleDisable = off;
    world.tick(k_frame);
    m_start = world.clock().time();
  }

  double now() const { return world.clock().time() - m_start; }
  // Steps frames until the clock has reached `seconds` since the first frame.
  void run_to(double seconds) {
    while (now() < seconds - 1e-9) world.tick(k_frame);
  }

  // A finger pressed on the page on show and moved dx pixels sideways over four frames: the
  // first move passes the drag threshold, the later ones are the swipe.
  void drag(float dx) {
    const Vec2 at = screen_center(*viewport);
    events.queue_pointer_down(0, at);
    world.tick(k_frame);
    for (int i = 1; i <= 4; ++i) {
      events.queue_pointer_move(0, at + Vec2{dx * static_cast<float>(i) / 4.0f, 0.0f});
      world.tick(k_frame);
    }
    events.queue_pointer_up(0, at + Vec2{dx, 0.0f});
    world.tick(k_frame);
  }
  void drag_at(double seconds, float dx) {
    run_to(seconds);
    drag(dx);
  }

  float strip_x() const { return strip->get_component<RectTransform>()->anchored_position().x; }
  // The index of the lit dot, -1 for none or more than one.
  int lit_dot() const {
    int lit = -1;
    for (size_t i = 0; i < dots->child_count(); ++i) {
      if (dots->child(i)->get_component<Image>()->picture().name() != on.name()) continue;
      if (lit >= 0) return -1;
      lit = static_cast<int>(i);
    }
    return lit;
  }

  static Picture load(const std::string& name) {
    std::ifstream file(std::string(WORDBLOOM_BINARY_DIR) + "/resources/" + name + ".png", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto picture = Picture::from_png(name, std::move(bytes));
    EXPECT_TRUE(picture.has_value()) << name << " is no picture of the build's resource folder";
    return picture.value_or(Picture());
  }

  World world;
  EventSystem events{world};
  Picture on = load("ui/dot_on");
  Picture off = load("ui/dot_off");
  Object* viewport = nullptr;
  Object* strip = nullptr;
  Object* dots = nullptr;
  QuickFactsScrollManager* pager = nullptr;

private:
  Object& rect(const std::string& name, Object& parent, Vec2 size, Vec2 at = {}) {
    Object& o = world.create_object(name, &parent);
    auto& r = o.add_component<RectTransform>();
    r.set_size_delta(size);
    r.set_anchored_position(at);
    return o;
  }

  double m_start = 0.0;
};

} // namespace wb::test
