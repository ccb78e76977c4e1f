// Costs of particles: a frame of the world with emitters in a steady state (as many particles born
// as die), and the draw list's rebuild of their quads, with the heap allocations per frame of
// each. Neither may allocate per particle: the allocations per frame must not grow with the
// particles.

#include "bench/support/allocation_counter.h"
#include "engine/core/world.h"
#include "engine/platform/particle_emitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/particle_renderer.h"
#include "engine/ui/rect_transform.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double k_frame = 1.0 / 60.0;
constexpr int k_emitters = 4;
constexpr float k_lifetime = 2.0f;

// A canvas with four emitters whose rates keep `particles` balloons each in flight.
void fill(wb::World& w, int particles) {
  wb::Object& canvas = w.create_object("Canvas");
  canvas.add_component<wb::Canvas>();
  canvas.add_component<wb::CanvasScaler>();
  for (int i = 0; i < k_emitters; ++i) {
    wb::Object& o = w.create_object("balloons", &canvas);
    o.add_component<wb::RectTransform>();
    wb::ParticleEmitter::Settings s;
    s.rate = static_cast<float>(particles) / k_lifetime;
    s.lifetime = k_lifetime;
    s.start_velocity = {0.0f, 200.0f, 0.0f};
    s.velocity_spread = {30.0f, 40.0f, 0.0f};
    s.shape_extent = {500.0f, 10.0f, 0.0f};
    s.start_size = 90.0f;
    s.end_size = 100.0f;
    s.end_color = wb::Color{1.0f, 1.0f, 1.0f, 0.5f};
    s.max_particles = static_cast<size_t>(particles) + 8;
    o.add_component<wb::ParticleEmitter>(s).set_seed(static_cast<uint32_t>(i + 1));
    o.add_component<wb::ParticleRenderer>();
  }
  // Three lifetimes: every emitter has reached its steady count and its buffer its size.
  for (int i = 0; i < 360; ++i) w.tick(k_frame);
}

void report(benchmark::State& state, long long allocs) {
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["particles"] = static_cast<double>(state.range(0) * k_emitters);
}

// A whole frame of the world: the emitters age, move, recolour and resize their particles and
// emit new ones.
void BM_SimulateParticles(benchmark::State& state) {
  wb::World w;
  fill(w, static_cast<int>(state.range(0)));
  long long before = allocations();
  for (auto _ : state) w.tick(k_frame);
  report(state, allocations() - before);
}
BENCHMARK(BM_SimulateParticles)->Arg(25)->Arg(250)->Arg(2500)->Unit(benchmark::kMicrosecond);

// The draw path of a frame: the draw list rebuilds its commands and every particle's quad, in
// screen pixels, after the particles moved.
void BM_DrawListParticles(benchmark::State& state) {
  wb::World w;
  fill(w, static_cast<int>(state.range(0)));
  wb::DrawList list;
  for (int i = 0; i < 3; ++i) {
    w.tick(k_frame);
    list.update(w);
  }
  long long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.tick(k_frame);
    state.ResumeTiming();
    long long before = allocations();
    benchmark::DoNotOptimize(list.update(w));
    allocs += allocations() - before;
  }
  report(state, allocs);
}
BENCHMARK(BM_DrawListParticles)->Arg(25)->Arg(250)->Arg(2500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
