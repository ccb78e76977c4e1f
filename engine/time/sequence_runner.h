#pragma once

#include "engine/core/frame_step.h"
#include "engine/time/clock.h"
#include "engine/time/sequence.h"

#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Component;

// Runs every component's timed sequences. A sequence's coroutine frame is never destroyed while
// it runs: a stop requested from inside the sequence itself (or a restart of its own name) marks
// it, and the frame is destroyed once the body has suspended.
class SequenceRunner {
public:
  explicit SequenceRunner(const Clock& clock) : m_clock(&clock) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  const Clock& clock() const { return *m_clock; }

  void start(Component& owner, std::string name, Sequence sequence);
  void stop(const Component& owner, std::string_view name);
  void stop_all(const Component& owner);
  bool is_running(const Component& owner, std::string_view name) const;
  size_t running_count() const;
  // Real seconds until the first sequence is due to resume: 0 when one waits for the next frame, its
  // end or a condition (conditions are asked every frame); infinity when none waits at all.
  double next_due_in() const;

  // Frame phases: after the per-frame steps, and after drawing.
  void resume_due();
  void resume_end_of_frame();

private:
  struct Record {
    Sequence::Handle handle;
    const Component* owner;
    std::string name;
    bool running = false;
    bool stop_requested = false;
    bool dead = false;
  };

  class Pass;

  void resume(size_t index);
  // The record's sequence, named for the log.
  FrameStep step_of(size_t index) const;
  void finish(Record& record);
  bool is_due(const SequenceWait& wait) const;
  double due_in(const SequenceWait& wait) const;
  void compact();

  const Clock* m_clock;
  std::vector<Record> m_records;
  int m_depth = 0;
  bool m_has_dead = false;
};

} // namespace wb
