#pragma once

#include "engine/runtime/engine.h"
#include "engine/testing/fake_platform.h"

#include <filesystem>

namespace wb::fuzz {

// An engine that knows every class of the engine and the app, on fake platform services whose
// data directory is a scratch directory, with an empty resource folder of its own. It is made on
// first use and lives for the whole run.
class FuzzApp {
public:
  static FuzzApp& get();

  Engine& engine() { return *m_engine; }
  const std::filesystem::path& resource_dir() const { return m_resource_dir; }

private:
  FuzzApp();

  FakePlatform m_platform;
  std::filesystem::path m_resource_dir;
  // Never destroyed: the engine's own statics are made after this object and would be gone
  // before it at exit.
  Engine* m_engine = nullptr;
};

} // namespace wb::fuzz
