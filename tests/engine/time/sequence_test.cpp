/*
 * Checks coroutine sequences started by name on a component. A body runs at once up to its first
 * co_await, and world.tick resumes it when that wait is over. Runner's bodies write a word and the
 * frame number into a journal, so the tests can compare order and timing in one list. Stopping
 * goes by name: a waiting sequence never resumes, while one that stops itself runs on to its next
 * wait.
 */
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wb;

namespace {

constexpr double k_frame = 1.0 / 60.0;

// A component whose sequences write what they do, with the frame number, into a journal.
class Runner : public Component {
public:
  std::vector<std::string> journal;
  // How many more times restarts_itself may start a new run; each run looks at it after its wait.
  int restarts_left = 0;
  bool flag = false;
  // One wait object awaited repeatedly, to show that it holds no deadline from an earlier use.
  WaitSeconds three{3.0f};

  // Before the first tick the frame number is 0, so "@0" marks what ran inside start_sequence
  // itself.
  void note(const std::string& what) { journal.push_back(what + "@" + std::to_string(world().clock().frame_count())); }

  Sequence waits_seconds(float s) {
    note("begin");
    co_await wait_seconds(s);
    note("end");
  }
  Sequence waits_realtime(float s) {
    co_await wait_realtime(s);
    note("real");
  }
  Sequence counts_frames() {
    for (int i = 0; i < 3; ++i) {
      co_await next_frame();
      note("frame");
    }
  }
  Sequence waits_for_flag() {
    // The condition is asked again on later frames and reads the member through this, so the
    // component must stay alive while the sequence waits.
    co_await wait_until([this] { return flag; });
    note("flag");
  }
  Sequence waits_end_of_frame() {
    co_await end_of_frame();
    note("eof");
  }
  // Stops itself, then goes on to its next wait, where it ends.
  Sequence stops_itself() {
    note("before");
    // This must be the name the test starts the sequence under, because the body is not told its
    // own name.
    stop_sequence("self");
    note("after-stop");
    co_await next_frame();
    note("never");
  }
  // Restarts its own name from inside its body, as a card loop does.
  Sequence restarts_itself() {
    note("run");
    co_await wait_seconds(0.5f);
    if (restarts_left-- > 0) {
      // The stop comes before the start: in the other order it would also end the new run, which
      // has the same name.
      stop_sequence("loop");
      start_sequence("loop", restarts_itself());
    }
    note("tail");
  }
  Sequence starts_another() {
    note("outer");
    // The inner body writes its "begin" before this returns, and so before "outer-after".
    start_sequence("inner", waits_seconds(0.1f));
    note("outer-after");
    co_await next_frame();
    note("outer-resumed");
  }
  Sequence reuses_one_wait() {
    for (int i = 0; i < 2; ++i) {
      co_await three;
      note("three");
    }
  }
};

struct SequenceTest : ::testing::Test {
  World world;
  Object& obj = world.create_object("o");
  Runner& r = obj.add_component<Runner>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(k_frame);
  }
};

} // namespace

TEST_F(SequenceTest, StartRunsSynchronouslyToTheFirstWait) {
  r.start_sequence("s", r.waits_seconds(1.0f));
  EXPECT_EQ(r.journal, (std::vector<std::string>{"begin@0"}));
  EXPECT_TRUE(r.is_sequence_running("s"));
}

TEST_F(SequenceTest, SecondsResumeOnTheFirstFrameAtOrAfterTheTime) {
  r.start_sequence("s", r.waits_seconds(0.5f)); // 30 frames at 60 fps
  frames(29);
  EXPECT_EQ(r.journal.size(), 1u);
  frames(1);
  EXPECT_EQ(r.journal.back(), "end@30");
  EXPECT_FALSE(r.is_sequence_running("s"));
}

TEST_F(SequenceTest, ZeroSecondsStillWaitsForTheNextFrame) {
  r.start_sequence("s", r.waits_seconds(0.0f));
  // The journal holds just "begin": a wait of zero seconds still suspends the body.
  EXPECT_EQ(r.journal.size(), 1u);
  frames(1);
  EXPECT_EQ(r.journal.back(), "end@1");
}

TEST_F(SequenceTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
  // At half speed 0.5 s of game time takes 60 frames, while 0.5 s of real time still takes 30.
  world.clock().set_time_scale(0.5f);
  r.start_sequence("g", r.waits_seconds(0.5f));
  r.start_sequence("r", r.waits_realtime(0.5f));
  frames(30);
  EXPECT_EQ(r.journal.back(), "real@30");
  frames(30);
  EXPECT_EQ(r.journal.back(), "end@60");
}

TEST_F(SequenceTest, NextFrameConditionAndEndOfFrame) {
  r.start_sequence("f", r.counts_frames());
  frames(3);
  EXPECT_EQ(r.journal, (std::vector<std::string>{"frame@1", "frame@2", "frame@3"}));
  r.journal.clear();

  r.start_sequence("c", r.waits_for_flag());
  // Three frames have passed already; these two find the flag down, so the next one is frame 6.
  frames(2);
  EXPECT_TRUE(r.journal.empty());
  r.flag = true;
  frames(1);
  EXPECT_EQ(r.journal, (std::vector<std::string>{"flag@6"}));
  r.journal.clear();

  // Started outside a frame, it resumes at the end of the next frame, after drawing.
  bool drawn = false;
  world.set_frame_hook(FramePhase::Draw, [&] { drawn = true; });
  r.start_sequence("e", r.waits_end_of_frame());
  EXPECT_FALSE(drawn);
  frames(1);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(r.journal, (std::vector<std::string>{"eof@7"}));
}

TEST_F(SequenceTest, AReusedWaitObjectCountsFromEachAwait) {
  r.start_sequence("w", r.reuses_one_wait());
  // Three seconds are 180 frames. The second await counts from there and ends at 360; a deadline
  // kept from the first would already have passed.
  frames(180);
  EXPECT_EQ(r.journal, (std::vector<std::string>{"three@180"}));
  frames(180);
  EXPECT_EQ(r.journal.back(), "three@360");
}

TEST_F(SequenceTest, StopFromInsideItselfEndsAtItsNextWait) {
  r.start_sequence("self", r.stops_itself());
  EXPECT_EQ(r.journal, (std::vector<std::string>{"before@0", "after-stop@0"}));
  // The name is free straight after the stop, although the body went on to write "after-stop".
  EXPECT_FALSE(r.is_sequence_running("self"));
  frames(3);
  EXPECT_EQ(r.journal.size(), 2u);
  // The stopped body has been let go at its wait and is not left over in the world's count.
  EXPECT_EQ(world.sequences().running_count(), 0u);
}

TEST_F(SequenceTest, RestartingItsOwnNameFromInsideKeepsOneRunning) {
  // Two restarts make three runs, each ending half a second, or 30 frames, after it began: at 30,
  // 60 and 90.
  r.restarts_left = 2;
  r.start_sequence("loop", r.restarts_itself());
  for (int i = 0; i < 3; ++i) {
    frames(30);
    EXPECT_LE(world.sequences().running_count(), 1u);
  }
  // Each restart runs the new body to its first wait at once; the stopped body then carries on to
  // its own end, since a stopped sequence ends only at its next wait.
  EXPECT_EQ(r.journal, (std::vector<std::string>{"run@0", "run@30", "tail@30", "run@60", "tail@60", "tail@90"}));
  EXPECT_EQ(world.sequences().running_count(), 0u);
}

TEST_F(SequenceTest, SequencesStartedInsideSequencesRunAtOnceToo) {
  r.start_sequence("outer", r.starts_another());
  EXPECT_EQ(r.journal, (std::vector<std::string>{"outer@0", "begin@0", "outer-after@0"}));
  // The inner wait of 0.1 s ends on frame 6, while the outer one resumed on frame 1.
  frames(6);
  EXPECT_EQ(r.journal, (std::vector<std::string>{"outer@0", "begin@0", "outer-after@0", "outer-resumed@1", "end@6"}));
}

TEST_F(SequenceTest, StopByNameStopsEveryRunUnderThatName) {
  r.start_sequence("s", r.waits_seconds(0.1f));
  r.start_sequence("s", r.waits_seconds(0.1f));
  r.start_sequence("other", r.waits_seconds(0.1f));
  // Both runs named "s" end here, so the single "end@6" comes from "other".
  r.stop_sequence("s");
  frames(10);
  EXPECT_EQ(r.journal, (std::vector<std::string>{"begin@0", "begin@0", "begin@0", "end@6"}));
}

TEST_F(SequenceTest, DeactivationAndDestructionStopSequencesButDisablingTheComponentDoesNot) {
  r.start_sequence("a", r.waits_seconds(0.1f));
  r.set_enabled(false);
  frames(6);
  EXPECT_EQ(r.journal.back(), "end@6") << "a disabled component's sequences go on";
  r.set_enabled(true);

  r.start_sequence("b", r.waits_seconds(0.1f));
  obj.set_active(false);
  // Deactivation stops the sequence at once, before a frame has run.
  EXPECT_FALSE(r.is_sequence_running("b"));
  obj.set_active(true);
  frames(10);
  // The last entry is still the start of "b" on frame 6: making the object active again does not
  // revive a stopped sequence.
  EXPECT_EQ(r.journal.back(), "begin@6");

  r.start_sequence("c", r.waits_seconds(0.1f));
  world.destroy(obj);
  frames(10);
  EXPECT_EQ(world.sequences().running_count(), 0u);
}

TEST_F(SequenceTest, AnInactiveObjectCannotStartSequences) {
  obj.set_active(false);
  // The body does not run even to its first wait, so there is no "begin" in the journal.
  r.start_sequence("s", r.waits_seconds(0.1f));
  EXPECT_TRUE(r.journal.empty());
  EXPECT_FALSE(r.is_sequence_running("s"));
}
