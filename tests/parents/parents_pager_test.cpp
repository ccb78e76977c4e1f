/*
 * Runs its four cases once for each of two tabs of the parents' panel, "WhyItsFree" and
 * "ParentsGames". SetUp opens the panel on its settings tab, clicks the tab under test and notes
 * the clock, so the times given to run_to count from that click. The cases then tell the current
 * page from the strip's x position and the dots' pictures.
 */
#include "learning/quick_facts_scroll_manager.h"
#include "tests/parents/parents_fixture.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include <string>

namespace wb::test {
namespace {

// The pages of the parents' panel that carry a pager, opened from the settings tab as a parent
// does 0.6 s after the panel's first frame; times are seconds since the tab opened.
class ParentsPagerTest : public ParentsTest, public ::testing::WithParamInterface<const char*> {
protected:
  // Page k lies at k * k_step inside the strip, so showing it puts the strip at -k * k_step.
  static constexpr float k_step = QuickFactsScrollManager::k_page_step;

  void SetUp() override {
    ParentsTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function; without this check the
    // lookups below would run on a scene that isn't ready.
    if (HasFatalFailure()) return;
    ASSERT_NE(open_panel("SettingScreen"), nullptr);
    app.frames(1);
    app.seconds(0.6);
    click(std::string(k_panel) + "/Panel/TabSelectionPanel/btn-" + GetParam());
    m_start = app.world().clock().time();
    const std::string page = std::string(k_panel) + "/Panel/SelectionDetailsPanel/" + GetParam();
    ASSERT_TRUE(layer_on(page));
    viewport = find(page + "/Viewport");
    strip = find(page + "/Viewport/Strip");
    dots = find(page + "/Dots");
    ASSERT_TRUE(viewport && strip && dots);
    pager = strip->get_component<QuickFactsScrollManager>();
    ASSERT_NE(pager, nullptr);
  }

  // Steps whole frames; the 1e-9 keeps a rounding error in the clock from costing one more. A time
  // already past runs nothing.
  void run_to(double seconds) {
    while (app.world().clock().time() - m_start < seconds - 1e-9) app.frames(1);
  }
  float x_of(const Object& o) const { return o.get_component<RectTransform>()->anchored_position().x; }
  std::string dot_picture(size_t i) const { return dots->child(i)->get_component<Image>()->picture().name(); }
  int lit_dot() const {
    int lit = -1;
    for (size_t i = 0; i < dots->child_count(); ++i)
      if (dot_picture(i) == "ui/dot_on") lit = lit < 0 ? static_cast<int>(i) : -2;
    return lit;
  }
  // Moves in four equal steps with a frame after each, so that the input arrives as a drag: dx =
  // -40 gives -10, -20, -30 and -40.
  void drag(float dx) {
    EventSystem& input = app.engine->input();
    const Vec2 at = screen_center(*viewport);
    input.queue_pointer_down(0, at);
    app.frames(1);
    for (int i = 1; i <= 4; ++i) {
      input.queue_pointer_move(0, at + Vec2{dx * static_cast<float>(i) / 4.0f, 0.0f});
      app.frames(1);
    }
    input.queue_pointer_up(0, at + Vec2{dx, 0.0f});
    app.frames(1);
  }

  Object* viewport = nullptr;
  Object* strip = nullptr;
  Object* dots = nullptr;
  QuickFactsScrollManager* pager = nullptr;

private:
  double m_start = 0.0;
};

TEST_P(ParentsPagerTest, PagesSideBySideWithADotEach) {
  ASSERT_GE(strip->child_count(), 3u);
  ASSERT_EQ(dots->child_count(), strip->child_count());
  for (size_t k = 0; k < strip->child_count(); ++k) {
    SCOPED_TRACE(strip->child(k)->name());
    EXPECT_EQ(x_of(*strip->child(k)), k_step * static_cast<float>(k));
    EXPECT_EQ(dot_picture(k), k == 0 ? "ui/dot_on" : "ui/dot_off");
  }
  EXPECT_EQ(pager->circleEnable.name(), "ui/dot_on");
  EXPECT_EQ(pager->circleDisable.name(), "ui/dot_off");
}

TEST_P(ParentsPagerTest, TurnsByItselfAndFollowsASwipe) {
  run_to(3.8);
  EXPECT_EQ(x_of(*strip), -k_step);
  EXPECT_EQ(pager->circleEnableCount, 1);
  EXPECT_EQ(lit_dot(), 1);

  // The swipe must turn one more page within 0.8 s of the check above.
  drag(-40);
  run_to(4.6);
  EXPECT_EQ(x_of(*strip), -2 * k_step);
  EXPECT_EQ(lit_dot(), 2);
}

TEST_P(ParentsPagerTest, APageMovedOutOfTheViewportNeitherCoversNorCatchesTheTabs) {
  run_to(3.8);
  ASSERT_EQ(x_of(*strip), -k_step);
  // The first page now lies left of the viewport, over the left part of the tab buttons.
  Object* tab = find(std::string(k_panel) + "/Panel/TabSelectionPanel/btn-WhyItsFree");
  ASSERT_NE(tab, nullptr);
  const Rect first_page = screen_rect(*strip->child(0));
  const Rect button = screen_rect(*tab);
  // The point lies 20 units inside the button's left edge, where the moved page still overlaps it
  // by its rectangle.
  const Vec2 point{button.x + 20.0f, button.center().y};
  ASSERT_TRUE(first_page.contains(point));
  EXPECT_EQ(ui_hit_test(app.world(), point), tab);
}

TEST_P(ParentsPagerTest, AHiddenPagerStandsStillAndStartsAfreshOnItsFirstPage) {
  run_to(3.8);
  ASSERT_EQ(pager->circleEnableCount, 1);
  click(std::string(k_panel) + "/Panel/TabSelectionPanel/btn-SettingScreen");
  // Well past the 3 s after which a shown pager makes its first turn.
  app.seconds(12.0);
  EXPECT_EQ(x_of(*strip), 0.0f) << "back on its first page, and still there while hidden";
  EXPECT_EQ(pager->circleEnableCount, 0);
  click(std::string(k_panel) + "/Panel/TabSelectionPanel/btn-" + GetParam());
  // Times below count from this second opening, not from m_start.
  const double opened = app.world().clock().time();
  EXPECT_EQ(lit_dot(), 0);
  while (app.world().clock().time() - opened < 2.9) app.frames(1);
  EXPECT_EQ(x_of(*strip), 0.0f);
  while (app.world().clock().time() - opened < 3.8) app.frames(1);
  EXPECT_EQ(x_of(*strip), -k_step) << "the first turn comes 3 s after the tab opened";
}

INSTANTIATE_TEST_SUITE_P(PanelPages, ParentsPagerTest, ::testing::Values("WhyItsFree", "ParentsGames"));

} // namespace
} // namespace wb::test
