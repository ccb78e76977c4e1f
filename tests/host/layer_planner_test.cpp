#include "host/layer_planner.h"

#include <gtest/gtest.h>

#include <vector>

namespace wb::host {
namespace {

constexpr int k_w = 100, k_h = 100;

DrawCommand at(float x, float y, float size = 10.0f) {
  DrawCommand c;
  c.rect = {x, y, size, size};
  c.color = {1, 1, 1, 1};
  return c;
}

DrawCommand particles(size_t first, size_t count) {
  DrawCommand c = at(0, 0, 1);
  c.kind = DrawCommand::Kind::Particles;
  c.particle_first = first;
  c.particle_count = count;
  return c;
}

// The planner is handed each command's rectangle as its bounds, as the renderer measures them.
struct Frame {
  std::vector<DrawCommand> commands;
  std::vector<ParticleQuad> quads;

  std::vector<SDL_Rect> bounds() const {
    std::vector<SDL_Rect> out;
    for (const DrawCommand& c : commands) {
      if (c.kind == DrawCommand::Kind::Particles) {
        const ParticleQuad& q = quads[c.particle_first];
        out.push_back({static_cast<int>(q.center.x) - 2, static_cast<int>(q.center.y) - 2, 4, 4});
      } else {
        out.push_back({static_cast<int>(c.rect.x), static_cast<int>(c.rect.y), static_cast<int>(c.rect.width),
                       static_cast<int>(c.rect.height)});
      }
    }
    return out;
  }
};

const LayerPlanner::Plan& plan(LayerPlanner& planner, const Frame& f) {
  std::vector<SDL_Rect> bounds = f.bounds();
  return planner.plan(f.commands, f.quads, bounds, k_w, k_h);
}

long long area(const DirtyRects& d) { return d.area(); }

// After a first frame, which is drawn whole, each case's second frame must draw again just the
// pixels that changed, and the commands over them.
TEST(LayerPlannerTest, RedrawsOnlyWhereCommandsChanged) {
  struct Case {
    const char* what;
    Frame before, after;
    long long dirty_area;
    std::vector<char> included;
  };
  const Case cases[] = {
      {"nothing changed", {{at(10, 10)}, {}}, {{at(10, 10)}, {}}, 0, {}},
      // The old place and the new one overlap into one 15 x 10 box.
      {"a card moved", {{at(10, 10)}, {}}, {{at(15, 10)}, {}}, 150, {1}},
      {"a card far off moved", {{at(10, 10), at(80, 80)}, {}}, {{at(10, 10), at(60, 80)}, {}}, 200, {0, 1}},
      {"a card moved under another", {{at(10, 10), at(14, 10)}, {}}, {{at(12, 10), at(14, 10)}, {}}, 140, {1, 1}},
      {"particles moved under the same command",
       {{particles(0, 1)}, {{{50, 50}, 4, {1, 1, 1, 1}}}},
       {{particles(0, 1)}, {{{70, 50}, 4, {1, 1, 1, 1}}}},
       32,
       {1}},
      // Put in below the others: only its own place is dirty, not every command after it.
      {"a command came in", {{at(80, 80), at(10, 10)}, {}}, {{at(50, 50), at(80, 80), at(10, 10)}, {}}, 100, {1, 0, 0}},
      {"a command went", {{at(50, 50), at(80, 80), at(10, 10)}, {}}, {{at(80, 80), at(10, 10)}, {}}, 100, {0, 0}},
  };
  for (const Case& c : cases) {
    LayerPlanner planner;
    EXPECT_TRUE(plan(planner, c.before).whole) << c.what;
    const LayerPlanner::Plan& p = plan(planner, c.after);
    EXPECT_EQ(p.redraw, c.dirty_area > 0) << c.what;
    if (!p.redraw) continue;
    EXPECT_FALSE(p.whole) << c.what;
    EXPECT_EQ(area(p.dirty), c.dirty_area) << c.what;
    EXPECT_EQ(p.included, c.included) << c.what;
  }
}

TEST(LayerPlannerTest, KeepsTheUnchangedBottomAsALayerUntilPartOfItChanges) {
  LayerPlanner planner;
  Frame f{{at(0, 0, 100), at(0, 0, 20), at(10, 10)}, {}};
  plan(planner, f);
  // Two frames in which only the top command moves: the second composes the two below it.
  f.commands[2] = at(12, 10);
  EXPECT_EQ(plan(planner, f).compose, 0u);
  f.commands[2] = at(14, 10);
  const LayerPlanner::Plan& composed = plan(planner, f);
  EXPECT_EQ(composed.compose, 2u);
  EXPECT_EQ(composed.base, 2u);
  f.commands[2] = at(16, 10);
  EXPECT_EQ(plan(planner, f).compose, 0u);
  EXPECT_EQ(planner.layer_count(), 2u);
  // A change inside the layer drops it: the dirty part is drawn from black up.
  f.commands[1] = at(0, 0, 30);
  const LayerPlanner::Plan& dropped = plan(planner, f);
  EXPECT_EQ(dropped.base, 0u);
  EXPECT_EQ(dropped.included, (std::vector<char>{1, 1, 1}));
  // Invalidated, the whole screen is drawn again.
  planner.invalidate();
  const LayerPlanner::Plan& whole = plan(planner, f);
  EXPECT_TRUE(whole.whole);
  EXPECT_EQ(area(whole.dirty), static_cast<long long>(k_w) * k_h);
}

} // namespace
} // namespace wb::host
