#pragma once

#include <concepts>
#include <string_view>
#include <utility>

namespace wb {

class Component;
class Object;

// One step that the frame runs on someone's behalf (a life-cycle step, a sequence, a delayed call,
// an event handler, a completion step), named for the log line written when it throws.
struct FrameStep {
  FrameStep(const Component* for_component, std::string_view step_kind, std::string_view step_name = {})
      : component(for_component), kind(step_kind), name(step_name) {}
  FrameStep(const Object* for_object, std::string_view step_kind, std::string_view step_name = {})
      : object(for_object), kind(step_kind), name(step_name) {}

  const Component* component = nullptr; // when set, its object is the one named
  const Object* object = nullptr;
  std::string_view kind; // "on_update", "delayed call", ...
  std::string_view name; // the step's own name, for named steps
};

namespace detail {
// Logs "<object path>: <step> threw: <what>" for the exception being handled.
void report_failed_step(const FrameStep& step);
} // namespace detail

// Runs one step of the frame so that whatever it throws stops at the step: the exception is logged
// with the step's object and name and the caller goes on with the rest of its phase. `describe`
// names the step and is only called once it has failed, so steps whose names live in containers
// the step itself may grow can look them up afresh. Returns whether the step ran to its end.
//
// A try block costs nothing on the path that does not throw, so the frame's own cost is unchanged.
template <class Step, class Describe>
requires std::invocable<Step&> && std::invocable<Describe&>
bool run_frame_step(Step&& step, Describe&& describe) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (...) {
    detail::report_failed_step(std::forward<Describe>(describe)());
    return false;
  }
}

template <class Step> bool run_frame_step(const FrameStep& where, Step&& step) {
  return run_frame_step(std::forward<Step>(step), [&where] { return where; });
}

// Runs an action when the scope is left, however it is left: depth counters and running flags put
// back this way stay right even when something between throws.
template <class Action> class ScopeExit {
public:
  explicit ScopeExit(Action action) : m_action(std::move(action)) {}
  ~ScopeExit() { m_action(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

private:
  Action m_action;
};

} // namespace wb
