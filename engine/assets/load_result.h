/*
 * Holds either a value or an error in one variant, whose index tells which.
 */
#pragma once

#include "engine/assets/load_error.h"

#include <utility>
#include <variant>

namespace wb {

// A loaded value or the LoadError that prevented it.
template <class T> class [[nodiscard]] LoadResult {
public:
  LoadResult(T value) : m_state(std::move(value)) {}
  LoadResult(LoadError error) : m_state(std::move(error)) {}

  bool ok() const { return m_state.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Check ok() first: asking for the alternative not held throws std::bad_variant_access.
  T& value() { return std::get<0>(m_state); }
  const T& value() const { return std::get<0>(m_state); }
  // Moves the value out; ok() stays true afterwards, so take it once.
  T take() { return std::move(std::get<0>(m_state)); }
  const LoadError& error() const { return std::get<1>(m_state); }

private:
  std::variant<T, LoadError> m_state;
};

} // namespace wb
