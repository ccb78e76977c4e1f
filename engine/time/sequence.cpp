#include "engine/time/sequence.h"

#include "engine/time/sequence_runner.h"

namespace wb {

void Sequence::promise_type::unhandled_exception() {
  // Passed on to whoever resumed the sequence, which then counts as finished: the runner logs it
  // with the sequence's owner and name, ends the sequence and goes on with the others.
  throw;
}

namespace {
SequenceWait& wait_of(Sequence::Handle h) { return h.promise().wait; }
const Clock& clock_of(Sequence::Handle h) { return h.promise().runner->clock(); }

void set_wait(Sequence::Handle h, SequenceWait::Kind kind, double until = 0.0) {
  auto& w = wait_of(h);
  w.kind = kind;
  w.until = until;
  w.set_on_frame = clock_of(h).frame_count();
  w.condition = nullptr;
}
} // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  set_wait(h, SequenceWait::Kind::GameTime, clock_of(h).time() + static_cast<double>(seconds));
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
  set_wait(h, SequenceWait::Kind::RealTime, clock_of(h).realtime_since_startup() + static_cast<double>(seconds));
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const { set_wait(h, SequenceWait::Kind::NextFrame); }

void WaitEndOfFrame::await_suspend(Sequence::Handle h) const { set_wait(h, SequenceWait::Kind::EndOfFrame); }

void WaitUntil::await_suspend(Sequence::Handle h) const {
  set_wait(h, SequenceWait::Kind::Condition);
  wait_of(h).condition = condition;
}

} // namespace wb
