// Costs of the tween service: a frame's update with many running tweens, starting a tween after
// warm-up, and heap allocations per frame in a steady state with sequences and tweens running.
// Allocations are counted by bench/support/allocation_counter.

#include "bench/support/allocation_counter.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween_service.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float k_frame = 1.0f / 60.0f;

// A float field tweened through a property adapter, as the UI's fill amounts and alphas are.
class Gauge : public wb::Component {
public:
  float level = 0.0f;
};
constexpr wb::TweenProperty<Gauge, float> k_gauge_level{[](const Gauge& g) { return g.level; },
                                                        [](Gauge& g, float v) { g.level = v; }};

// A block of floats with one anchor for all of them, as a particle system might tween its particles:
// targets this compact leave the tween service's own cost, not the reach into scattered objects.
struct FloatBank {
  std::vector<float> values;
  std::shared_ptr<wb::detail::Anchor> m_anchor = std::make_shared<wb::detail::Anchor>();
  const std::shared_ptr<wb::detail::Anchor>& anchor() const { return m_anchor; }
};
struct BankedFloat {
  FloatBank* bank;
  size_t index;
  const std::shared_ptr<wb::detail::Anchor>& anchor() const { return bank->anchor(); }
};
constexpr wb::TweenProperty<BankedFloat, float> k_banked{[](const BankedFloat& f) { return f.bank->values[f.index]; },
                                                         [](BankedFloat& f, float v) { f.bank->values[f.index] = v; }};

// Keeps a sequence running for ever, alternating a wait in seconds and a wait for the next frame.
class Ticker : public wb::Component {
public:
  int beats = 0;
  void on_start() override { start_sequence("Beat", beat()); }

private:
  wb::Sequence beat() {
    for (;;) {
      co_await wb::wait_seconds(0.05f);
      ++beats;
      co_await wb::next_frame();
    }
  }
};

// Keeps a delayed call pending for ever by scheduling the next one from the call.
class Repeater : public wb::Component {
public:
  void on_start() override { again(); }

private:
  void again() {
    invoke("Again", 0.05f, [this] { again(); });
  }
};

// Endless tweens, so that every one is still running however many frames the benchmark takes.
// The objects hang under a few parents: a scene of tens of thousands of top-level objects would
// spend the benchmark's time in the world's teardown rather than in the tweens.
void start_object_tweens(wb::World& w, int count) {
  wb::Object* parent = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 1000 == 0) parent = &w.create_object("row");
    wb::Object& o = w.create_object("t", parent);
    w.tweens()
        .move_local_axis(o, wb::Axis::X, 100.0f, 1.0f + 0.001f * static_cast<float>(i % 100))
        .loops(-1, wb::LoopType::Yoyo);
  }
}

enum class Form { CompileTime, RunTime };

void start_gauge_tweens(wb::World& w, int count, Form form = Form::CompileTime) {
  wb::Object* holder = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 64 == 0) holder = &w.create_object("gauges");
    Gauge& g = holder->add_component<Gauge>();
    float duration = 0.5f + 0.001f * static_cast<float>(i % 100);
    wb::Tween t = form == Form::CompileTime ? w.tweens().to<k_gauge_level>(g, 1.0f, duration)
                                            : w.tweens().to(g, k_gauge_level, 1.0f, duration);
    t.loops(-1, wb::LoopType::Yoyo);
  }
}

void report_per_frame(benchmark::State& state, long long allocs, int tweens) {
  auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  // Seconds per tween and frame, printed with an SI prefix ("12.3n" is 12.3 ns).
  state.counters["time_per_tween"] = benchmark::Counter(
      static_cast<double>(tweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The tween phase alone, with single-axis position tweens on objects (float tweens).
void BM_UpdateObjectAxisTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wb::World w;
  start_object_tweens(w, count);
  for (int i = 0; i < 10; ++i) w.tweens().update(k_frame, k_frame);
  long long before = allocations();
  for (auto _ : state) w.tweens().update(k_frame, k_frame);
  report_per_frame(state, allocations() - before, count);
}
BENCHMARK(BM_UpdateObjectAxisTweens)->Arg(1000)->Arg(10000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// The tween phase alone, with float tweens of a component field through a property adapter given
// at compile time (its getter and setter inlined) or at run time (called through pointers).
void update_gauges(benchmark::State& state, Form form) {
  const int count = static_cast<int>(state.range(0));
  wb::World w;
  start_gauge_tweens(w, count, form);
  for (int i = 0; i < 10; ++i) w.tweens().update(k_frame, k_frame);
  long long before = allocations();
  for (auto _ : state) w.tweens().update(k_frame, k_frame);
  report_per_frame(state, allocations() - before, count);
}
void BM_UpdateComponentFloatTweens(benchmark::State& state) { update_gauges(state, Form::CompileTime); }
BENCHMARK(BM_UpdateComponentFloatTweens)->Arg(1000)->Arg(10000)->Arg(64000)->Unit(benchmark::kMicrosecond);
void BM_UpdateComponentFloatTweensRunTimeProperty(benchmark::State& state) { update_gauges(state, Form::RunTime); }
BENCHMARK(BM_UpdateComponentFloatTweensRunTimeProperty)->Arg(64000)->Unit(benchmark::kMicrosecond);

// The tween phase alone, with float tweens of compact targets (see FloatBank).
void BM_UpdateCompactFloatTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wb::World w;
  FloatBank bank;
  bank.values.resize(static_cast<size_t>(count));
  std::vector<BankedFloat> handles;
  handles.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    handles.push_back({&bank, static_cast<size_t>(i)});
    float duration = 0.5f + 0.001f * static_cast<float>(i % 100);
    w.tweens().to<k_banked>(handles.back(), 1.0f, duration).loops(-1, wb::LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) w.tweens().update(k_frame, k_frame);
  long long before = allocations();
  for (auto _ : state) w.tweens().update(k_frame, k_frame);
  report_per_frame(state, allocations() - before, count);
}
BENCHMARK(BM_UpdateCompactFloatTweens)->Arg(1000)->Arg(10000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// A whole world frame with the tweens running, for comparison with the tween phase alone.
void BM_WorldTickWithObjectTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  wb::World w;
  start_object_tweens(w, count);
  for (int i = 0; i < 10; ++i) w.tick(k_frame);
  long long before = allocations();
  for (auto _ : state) w.tick(k_frame);
  report_per_frame(state, allocations() - before, count);
}
BENCHMARK(BM_WorldTickWithObjectTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Starting a tween after warm-up, with the options the app uses: a delay, a short tag and a
// completion step with a small capture. Each batch is killed and released outside the timing.
void BM_StartTween(benchmark::State& state) {
  constexpr int k_batch = 1000;
  wb::World w;
  wb::Object& o = w.create_object("o");
  int completions = 0;
  auto batch = [&] {
    for (int i = 0; i < k_batch; ++i)
      w.tweens().scale(o, {1.1f, 1.1f, 1.1f}, 0.2f).delay(0.1f).tag("HandAnim").on_complete([&completions, &o] {
        completions += o.name().size() > 0 ? 1 : 0;
      });
  };
  batch(); // warm-up: the pool grows to the batch
  w.tweens().kill_all();
  long long allocs = 0;
  for (auto _ : state) {
    long long before = allocations();
    batch();
    allocs += allocations() - before;
    state.PauseTiming();
    w.tweens().kill_all();
    state.ResumeTiming();
  }
  auto starts = static_cast<double>(state.iterations()) * k_batch;
  state.counters["allocs_per_start"] = static_cast<double>(allocs) / starts;
  state.SetItemsProcessed(static_cast<int64_t>(starts));
  benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_StartTween)->Unit(benchmark::kMicrosecond);

// A steady state: a few hundred components each running a sequence, thousands of endless tweens,
// optionally components that keep a delayed call pending. Counts heap allocations per frame.
void steady_state(benchmark::State& state, bool delayed_calls) {
  constexpr int k_components = 300, k_tweens = 5000;
  wb::World w;
  for (int i = 0; i < k_components; ++i) {
    wb::Object& o = w.create_object("ticker");
    o.add_component<Ticker>();
    if (delayed_calls) o.add_component<Repeater>();
  }
  start_object_tweens(w, k_tweens / 2);
  start_gauge_tweens(w, k_tweens / 2);
  for (int i = 0; i < 600; ++i) w.tick(k_frame); // warm-up: ten seconds of frames
  long long before = allocations();
  for (auto _ : state) w.tick(k_frame);
  report_per_frame(state, allocations() - before, k_tweens);
  state.counters["sequences"] = static_cast<double>(w.sequences().running_count());
  state.counters["delayed_calls"] = static_cast<double>(w.delayed_calls().pending_count());
}

void BM_SteadyStateSequencesAndTweens(benchmark::State& state) { steady_state(state, false); }
BENCHMARK(BM_SteadyStateSequencesAndTweens)->Unit(benchmark::kMicrosecond);

void BM_SteadyStateWithDelayedCalls(benchmark::State& state) { steady_state(state, true); }
BENCHMARK(BM_SteadyStateWithDelayedCalls)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
