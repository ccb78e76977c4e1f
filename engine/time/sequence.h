#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace wb {

class SequenceRunner;

// What a suspended sequence waits for before the runner resumes it.
struct SequenceWait {
  enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition };
  Kind kind = Kind::None;
  double until = 0.0;
  uint64_t set_on_frame = 0;
  std::function<bool()> condition;
};

// The return type of a timed sequence: a coroutine that waits with co_await on the awaitables
// below. A Sequence does nothing until a component starts it; starting runs the body up to its
// first wait at once.
class [[nodiscard]] Sequence {
public:
  struct promise_type {
    SequenceRunner* runner = nullptr;
    SequenceWait wait;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : m_handle(h) {}
  Sequence(Sequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  Handle release() { return std::exchange(m_handle, {}); }

private:
  void reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

namespace detail {
// Shared by the awaitables: records the wait in the promise, where the runner reads it.
struct WaitAwaitable {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
} // namespace detail

// Waits for a number of seconds of scaled game time. Reusable: one object may be awaited again
// and again, each time counting from the moment of the await.
struct WaitSeconds : detail::WaitAwaitable {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Sequence::Handle h) const;
};

// Waits for seconds of the real-time clock, unaffected by the time scale.
struct WaitRealtime : detail::WaitAwaitable {
  explicit WaitRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Sequence::Handle h) const;
};

struct WaitNextFrame : detail::WaitAwaitable {
  void await_suspend(Sequence::Handle h) const;
};

// Resumes after the frame has been drawn.
struct WaitEndOfFrame : detail::WaitAwaitable {
  void await_suspend(Sequence::Handle h) const;
};

// Resumes on the first later frame on which the condition holds.
struct WaitUntil : detail::WaitAwaitable {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  void await_suspend(Sequence::Handle h) const;
};

inline WaitSeconds wait_seconds(float s) { return WaitSeconds(s); }
inline WaitRealtime wait_realtime(float s) { return WaitRealtime(s); }
inline WaitNextFrame next_frame() { return {}; }
inline WaitEndOfFrame end_of_frame() { return {}; }
inline WaitUntil wait_until(std::function<bool()> c) { return WaitUntil(std::move(c)); }

} // namespace wb
