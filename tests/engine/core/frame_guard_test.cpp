#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/testing/log_capture.h"
#include "engine/time/sequence.h"
#include "tests/support/probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace wb;
using wb::test::Probe;

namespace {

constexpr double k_frame = 1.0 / 60.0;
using Step = std::function<void()>;

// Hears an event through a member function, so that a failure can name its object.
class Listener : public Component {
public:
  explicit Listener(Step step) : m_step(std::move(step)) {}
  std::string_view class_name() const override { return "Listener"; }
  void heard() { m_step(); }

private:
  Step m_step;
};

Sequence after_a_frame(Step step) {
  co_await next_frame();
  step();
}

Sequence waiting_on(Step step) {
  WaitUntil stepped([step] {
    step();
    return true;
  });
  co_await stepped;
}

// A scene "scene" whose objects get the steps of one frame phase, a log capture and a drawing
// hook that counts the frames that reached their end.
struct Frames {
  Frames() {
    world.set_frame_hook(FramePhase::Draw, [this] { ++drawn; });
  }

  Probe& probe(const std::string& name) {
    return world.create_object(name, &scene).add_component<Probe>(journal, name);
  }
  Step mark(std::string what) {
    return [this, what] { marks.push_back(what); };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(k_frame);
  }

  // Before the world: its last steps, when it goes, still write here.
  LogCapture log;
  std::vector<std::string> journal;
  std::vector<std::string> marks;
  Event<> event;
  int drawn = 0;
  World world;
  Object& scene = world.create_object("scene");
};

struct FrameGuard : ::testing::Test, Frames {};

Step once(Step step) {
  return [step, done = false]() mutable {
    if (std::exchange(done, true)) return;
    step();
  };
}

// Objects "a" and "b", destroyed in that order, whose probes run the steps in one of their
// leaving steps.
void destroyed_running(Frames& f, std::function<void(Probe&)> Probe::*hook, Step a, Step b) {
  Probe& pa = f.probe("a");
  Probe& pb = f.probe("b");
  pa.*hook = [a](Probe&) { a(); };
  pb.*hook = [b](Probe&) { b(); };
  f.world.destroy(pa.object());
  f.world.destroy(pb.object());
}

// Sets up one phase so that, within the next few frames, step `a` runs on an object "a" and then
// step `b` on an object "b", in the same frame.
struct Phase {
  const char* name;
  const char* logged; // the log line's start: the object's path and the step's name
  void (*arrange)(Frames& f, Step a, Step b);
};

const Phase k_phases[] = {
    {"first-frame step", "scene/a: Probe on_start threw: boom",
     [](Frames& f, Step a, Step b) {
       f.probe("a").on_start_hook = [a](Probe&) { a(); };
       f.probe("b").on_start_hook = [b](Probe&) { b(); };
     }},
    {"per-frame step", "scene/a: Probe on_update threw: boom",
     [](Frames& f, Step a, Step b) {
       f.probe("a").on_update_hook = [a = once(a)](Probe&) mutable { a(); };
       f.probe("b").on_update_hook = [b = once(b)](Probe&) mutable { b(); };
     }},
    {"deactivation step", "scene/a: Probe on_disable threw: boom",
     [](Frames& f, Step a, Step b) { destroyed_running(f, &Probe::on_disable_hook, a, b); }},
    {"destruction step", "scene/a: Probe on_destroy threw: boom",
     [](Frames& f, Step a, Step b) { destroyed_running(f, &Probe::on_destroy_hook, a, b); }},
    {"sequence", "scene/a: Probe sequence 'run' threw: boom",
     [](Frames& f, Step a, Step b) {
       f.probe("a").start_sequence("run", after_a_frame(a));
       f.probe("b").start_sequence("run", after_a_frame(b));
     }},
    {"sequence wait condition", "scene/a: Probe sequence 'wait' threw: boom",
     [](Frames& f, Step a, Step b) {
       f.probe("a").start_sequence("wait", waiting_on(a));
       f.probe("b").start_sequence("wait", waiting_on(b));
     }},
    {"delayed call", "scene/a: Probe delayed call 'later' threw: boom",
     [](Frames& f, Step a, Step b) {
       f.probe("a").invoke("later", 0.05f, a);
       f.probe("b").invoke("later", 0.05f, b);
     }},
    {"tween completion step", "scene/a: tween completion step 'grow' threw: boom",
     [](Frames& f, Step a, Step b) {
       f.world.tweens().scale(f.probe("a").object(), {2, 2, 2}, 0.05f).tag("grow").on_complete(a);
       f.world.tweens().scale(f.probe("b").object(), {2, 2, 2}, 0.05f).on_complete(b);
     }},
    {"event handler", "scene/a: Listener event handler threw: boom",
     [](Frames& f, Step a, Step b) {
       auto& listener = f.world.create_object("a", &f.scene).add_component<Listener>(a);
       f.event.clear();
       f.event.subscribe(&listener, &Listener::heard);
       f.event.subscribe(b);
       f.probe("raiser").on_update_hook = [&f, raise = once([&f] { f.event.raise(); })](Probe&) mutable { raise(); };
     }},
};

TEST(FramePhaseGuard, AThrowingStepIsLoggedAndTheRestOfItsFrameAndLaterFramesRun) {
  for (const Phase& phase : k_phases) {
    SCOPED_TRACE(phase.name);
    Frames f;
    phase.arrange(
        f, [] { throw std::runtime_error("boom"); }, f.mark("b"));
    f.frames(6);
    EXPECT_TRUE(f.log.contains(phase.logged, LogLevel::Error));
    EXPECT_EQ(f.marks, (std::vector<std::string>{"b"})) << "the next step of the phase ran";
    EXPECT_EQ(f.drawn, 6) << "every frame ran to its end";

    // The phase works as before: steps arranged after the failure run, in their order.
    f.log.clear();
    phase.arrange(f, f.mark("a2"), f.mark("b2"));
    f.frames(6);
    EXPECT_EQ(f.marks, (std::vector<std::string>{"b", "a2", "b2"}));
    EXPECT_TRUE(f.log.lines().empty());
  }
}

TEST_F(FrameGuard, AnythingThrownIsCaughtNotOnlyStandardExceptions) {
  probe("a").invoke("later", 0.0f, [] { throw 42; });
  probe("b").invoke("later", 0.0f, mark("b"));
  frames(1);
  EXPECT_TRUE(log.contains("scene/a: Probe delayed call 'later' threw: an exception of unknown type"));
  EXPECT_EQ(marks, (std::vector<std::string>{"b"}));
}

TEST_F(FrameGuard, AStepOfNoObjectIsLoggedAsTheWorlds) {
  world.set_frame_hook(FramePhase::Input, [] { throw std::runtime_error("no device"); });
  probe("a").on_update_hook = [this](Probe&) { marks.push_back("update"); };
  frames(1);
  EXPECT_TRUE(log.contains("(world): input threw: no device", LogLevel::Error));
  EXPECT_EQ(marks, (std::vector<std::string>{"update"}));
}

TEST_F(FrameGuard, DelayedCallsRunAgainEvenWhenReportingAFailureFails) {
  // A log sink that fails lets the failure out of the frame; the running flag must still be put
  // back, or no delayed call would ever run again.
  Log::set_sink([](LogLevel, std::string_view) { throw std::runtime_error("sink broken"); });
  probe("a").invoke("later", 0.0f, [] { throw std::runtime_error("boom"); });
  EXPECT_THROW(frames(1), std::runtime_error);
  Log::set_sink(nullptr);

  probe("b").invoke("later", 0.0f, mark("b"));
  frames(1);
  EXPECT_EQ(marks, (std::vector<std::string>{"b"}));
}

} // namespace
