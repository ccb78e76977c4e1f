// Costs of the user interface's draw list, which the window rebuilds every frame to see whether
// the screen changed: a strip of pages (a card, an icon and a text each) with and without a mask
// around it, and a hit test through it. With the mask, the pages outside it are left out.

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace wb;

Object& rect(World& world, const std::string& name, Object& parent, Vec2 size, Vec2 at = {}) {
  Object& o = world.create_object(name, &parent);
  auto& r = o.add_component<RectTransform>();
  r.set_size_delta(size);
  r.set_anchored_position(at);
  return o;
}

// A 1136 x 640 screen with a 540-wide viewport over a strip of `pages` pages 727 units apart.
struct Strip {
  World world;
  EventSystem events{world};

  Strip(int pages, bool masked) {
    events.set_screen_size({1136.0f, 640.0f});
    Object& canvas = world.create_object("Canvas");
    canvas.add_component<Canvas>();
    canvas.add_component<CanvasScaler>();
    Object& viewport = rect(world, "Viewport", canvas, {540, 290});
    if (masked) viewport.add_component<RectMask>();
    Object& strip = rect(world, "Strip", viewport, {540, 290});
    for (int k = 0; k < pages; ++k) {
      Object& page = rect(world, "Page" + std::to_string(k), strip, {520, 280}, {727.0f * static_cast<float>(k), 0});
      page.add_component<Image>();
      rect(world, "Icon", page, {120, 120}, {0, 58}).add_component<Image>().set_raycast_target(false);
      auto& text = rect(world, "Text", page, {480, 100}, {0, -70}).add_component<Text>();
      text.set_text("A fact about the app,\non two lines.");
      text.set_raycast_target(false);
    }
  }
};

void BM_BuildDrawList(benchmark::State& state) {
  Strip s(static_cast<int>(state.range(0)), state.range(1) != 0);
  size_t commands = 0;
  for (auto _ : state) {
    auto list = DrawList::build(s.world);
    commands = list.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_BuildDrawList)
    ->ArgNames({"pages", "masked"})
    ->ArgsProduct({{6, 60}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  Strip s(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(ui_hit_test(s.world, {568.0f, 320.0f}));
}
BENCHMARK(BM_HitTest)->ArgNames({"pages", "masked"})->ArgsProduct({{6, 60}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
