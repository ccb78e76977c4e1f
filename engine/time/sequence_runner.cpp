#include "engine/time/sequence_runner.h"

#include "engine/core/frame_step.h"

#include <algorithm>
#include <limits>

namespace wb {

// Held while a pass over the records or a resume runs, however it ends: records of finished
// sequences are only erased once the outermost of them is done with the list.
class SequenceRunner::Pass {
public:
  explicit Pass(SequenceRunner& runner) : m_runner(runner) { ++m_runner.m_depth; }
  ~Pass() {
    --m_runner.m_depth;
    m_runner.compact();
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

private:
  SequenceRunner& m_runner;
};

SequenceRunner::~SequenceRunner() {
  for (auto& r : m_records)
    if (!r.dead && r.handle) r.handle.destroy();
}

void SequenceRunner::start(Component& owner, std::string name, Sequence sequence) {
  if (!sequence.valid()) return;
  Sequence::Handle handle = sequence.release();
  handle.promise().runner = this;
  m_records.push_back(Record{handle, &owner, std::move(name)});
  resume(m_records.size() - 1);
}

void SequenceRunner::finish(Record& r) {
  if (r.dead) return;
  if (r.running) {
    r.stop_requested = true;
    return;
  }
  r.handle.destroy();
  r.handle = {};
  r.dead = true;
  m_has_dead = true;
}

void SequenceRunner::stop(const Component& owner, std::string_view name) {
  for (auto& r : m_records)
    if (!r.dead && r.owner == &owner && r.name == name) finish(r);
}

void SequenceRunner::stop_all(const Component& owner) {
  for (auto& r : m_records)
    if (!r.dead && r.owner == &owner) finish(r);
}

bool SequenceRunner::is_running(const Component& owner, std::string_view name) const {
  return std::any_of(m_records.begin(), m_records.end(), [&](const Record& r) {
    return !r.dead && !r.stop_requested && r.owner == &owner && r.name == name;
  });
}

size_t SequenceRunner::running_count() const {
  return static_cast<size_t>(
      std::count_if(m_records.begin(), m_records.end(), [](const Record& r) { return !r.dead && !r.stop_requested; }));
}

void SequenceRunner::resume(size_t index) {
  Sequence::Handle handle = m_records[index].handle;
  Pass pass(*this);
  m_records[index].running = true;
  // A body that throws is logged and counts as finished (its coroutine is done).
  run_frame_step([&] { handle.resume(); }, [&] { return step_of(index); });
  // The body may have started sequences, which can move the records: look the record up again.
  Record& r = m_records[index];
  r.running = false;
  if (handle.done() || r.stop_requested) finish(r);
}

FrameStep SequenceRunner::step_of(size_t index) const {
  return {m_records[index].owner, "sequence", m_records[index].name};
}

bool SequenceRunner::is_due(const SequenceWait& w) const {
  uint64_t frame = m_clock->frame_count();
  if (frame <= w.set_on_frame) return false;
  switch (w.kind) {
  case SequenceWait::Kind::NextFrame: return true;
  case SequenceWait::Kind::GameTime: return Clock::reached(m_clock->time(), w.until);
  case SequenceWait::Kind::RealTime: return Clock::reached(m_clock->realtime_since_startup(), w.until);
  case SequenceWait::Kind::Condition: return !w.condition || w.condition();
  case SequenceWait::Kind::EndOfFrame:
  case SequenceWait::Kind::None: return false;
  }
  return false;
}

double SequenceRunner::due_in(const SequenceWait& w) const {
  switch (w.kind) {
  case SequenceWait::Kind::GameTime: return m_clock->real_seconds_until(w.until);
  case SequenceWait::Kind::RealTime: return m_clock->real_seconds_until_realtime(w.until);
  case SequenceWait::Kind::NextFrame:
  case SequenceWait::Kind::EndOfFrame:
  case SequenceWait::Kind::Condition: return 0.0;
  case SequenceWait::Kind::None: break;
  }
  return std::numeric_limits<double>::infinity();
}

double SequenceRunner::next_due_in() const {
  double first = std::numeric_limits<double>::infinity();
  for (const Record& r : m_records)
    if (!r.dead && !r.stop_requested) first = std::min(first, due_in(r.handle.promise().wait));
  return first;
}

void SequenceRunner::resume_due() {
  Pass pass(*this);
  // Sequences started during this pass first run to their first wait and are not resumed again.
  for (size_t i = 0, n = m_records.size(); i < n; ++i) {
    Record& r = m_records[i];
    if (r.dead || r.stop_requested) continue;
    // A wait condition that throws ends its sequence, as a body that throws does.
    bool due = false;
    if (!run_frame_step([&] { due = is_due(r.handle.promise().wait); }, [&] { return step_of(i); }))
      finish(m_records[i]);
    if (due) resume(i);
  }
}

void SequenceRunner::resume_end_of_frame() {
  Pass pass(*this);
  uint64_t frame = m_clock->frame_count();
  for (size_t i = 0, n = m_records.size(); i < n; ++i) {
    Record& r = m_records[i];
    if (r.dead || r.stop_requested) continue;
    const SequenceWait& w = r.handle.promise().wait;
    if (w.kind != SequenceWait::Kind::EndOfFrame || w.set_on_frame > frame) continue;
    resume(i);
  }
}

void SequenceRunner::compact() {
  if (m_depth != 0 || !m_has_dead) return;
  std::erase_if(m_records, [](const Record& r) { return r.dead; });
  m_has_dead = false;
}

} // namespace wb
