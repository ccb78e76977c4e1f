#include "engine/time/delayed_calls.h"

#include "engine/core/frame_step.h"

#include <algorithm>
#include <limits>

namespace wb {

void DelayedCalls::schedule(const Component& owner, std::string name, float seconds, std::function<void()> call) {
  double due = m_clock->time() + static_cast<double>(std::max(0.0f, seconds));
  m_calls.push_back(Call{&owner, std::move(name), due, m_next_order++, std::move(call)});
}

void DelayedCalls::cancel(const Component& owner, std::string_view name) {
  for (auto& c : m_calls)
    if (c.owner == &owner && c.name == name) c.dead = true;
}

void DelayedCalls::cancel_all(const Component& owner) {
  for (auto& c : m_calls)
    if (c.owner == &owner) c.dead = true;
}

bool DelayedCalls::is_pending(const Component& owner, std::string_view name) const {
  return std::any_of(m_calls.begin(), m_calls.end(),
                     [&](const Call& c) { return !c.dead && c.owner == &owner && c.name == name; });
}

size_t DelayedCalls::pending_count() const {
  return static_cast<size_t>(std::count_if(m_calls.begin(), m_calls.end(), [](const Call& c) { return !c.dead; }));
}

double DelayedCalls::next_due_in() const {
  double first = std::numeric_limits<double>::infinity();
  for (const Call& c : m_calls)
    if (!c.dead) first = std::min(first, m_clock->real_seconds_until(c.due));
  return first;
}

void DelayedCalls::run_due() {
  if (m_running) return;
  m_running = true;
  ScopeExit done([this] { m_running = false; });
  const double now = m_clock->time() + Clock::k_time_epsilon;
  const uint64_t limit = m_next_order;
  // The calls due now, in due order (ties in scheduling order). Calls scheduled while they run
  // come after `limit` and wait for a later frame; calls cancelled meanwhile are skipped.
  m_due.clear();
  for (size_t i = 0; i < m_calls.size(); ++i) {
    const Call& c = m_calls[i];
    if (!c.dead && c.order < limit && c.due <= now) m_due.push_back(i);
  }
  std::sort(m_due.begin(), m_due.end(), [this](size_t a, size_t b) {
    const Call& x = m_calls[a];
    const Call& y = m_calls[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  for (size_t index : m_due) {
    Call& c = m_calls[index];
    if (c.dead) continue;
    c.dead = true;
    std::function<void()> call = std::move(c.call);
    if (!call) continue;
    // Calls scheduled meanwhile may move the list: the failed call is looked up again by index.
    run_frame_step(call, [&] { return FrameStep{m_calls[index].owner, "delayed call", m_calls[index].name}; });
  }
  std::erase_if(m_calls, [](const Call& c) { return c.dead; });
}

} // namespace wb
