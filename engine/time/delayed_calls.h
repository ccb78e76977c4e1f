#pragma once

#include "engine/time/clock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Component;

// Calls scheduled by name on a component, due after a number of seconds of scaled game time.
// Due calls run in the order they fall due (ties in the order they were scheduled).
class DelayedCalls {
public:
  explicit DelayedCalls(const Clock& clock) : m_clock(&clock) {}

  void schedule(const Component& owner, std::string name, float seconds, std::function<void()> call);
  void cancel(const Component& owner, std::string_view name);
  void cancel_all(const Component& owner);
  bool is_pending(const Component& owner, std::string_view name) const;
  size_t pending_count() const;
  // Real seconds until the first pending call is due; infinity when none is pending.
  double next_due_in() const;

  // Frame phase: runs every call that is due now. Calls scheduled while this runs wait for a
  // later frame.
  void run_due();

private:
  struct Call {
    const Component* owner;
    std::string name;
    double due;
    uint64_t order;
    std::function<void()> call;
    bool dead = false;
  };

  const Clock* m_clock;
  std::vector<Call> m_calls;
  std::vector<size_t> m_due; // kept between frames, so that running the due calls allocates nothing
  uint64_t m_next_order = 0;
  bool m_running = false;
};

} // namespace wb
