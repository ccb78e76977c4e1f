#pragma once

#include "engine/core/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace wb {

// An asynchronous scene load in progress, as SceneLoader::load_scene_async hands it out. A
// sequence can wait for it:  co_await wait_until([op] { return op->is_done(); });
class SceneLoadOperation {
public:
  size_t scene_index() const { return m_index; }
  bool is_done() const { return m_done; }
  // 0.9 once the scene's template is read and waits for its frame, 1 when the scene is in place.
  float progress() const { return m_progress; }
  // Set when the scene could not be loaded; the previous scene then stays.
  const std::optional<Error>& error() const { return m_error; }

private:
  friend class SceneLoader;
  size_t m_index = 0;
  std::uint64_t m_requested_frame = 0;
  bool m_done = false;
  float m_progress = 0.0f;
  std::optional<Error> m_error;
};

} // namespace wb
