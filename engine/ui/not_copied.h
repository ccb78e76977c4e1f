#pragma once

namespace wb {

// A member that a copy of its owner starts afresh with: the runtime state of a control (an open
// list, a registered callback) that a clone of the control must not share.
template <class T> struct NotCopied {
  T value{};

  NotCopied() = default;
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) {
    value = T{};
    return *this;
  }
};

} // namespace wb
