/*
 * Builds the shared engine on the first call, creating the resource folder before the engine is
 * given its path.
 */
#include "fuzz/fuzz_app.h"

#include "composition/all_app_classes.h"

namespace wb::fuzz {

FuzzApp& FuzzApp::get() {
  static FuzzApp s_app;
  return s_app;
}

// m_platform is declared before m_resource_dir, so its root is ready here.
FuzzApp::FuzzApp() : m_resource_dir(m_platform.directories.root() / "resources") {
  std::filesystem::create_directories(m_resource_dir);
  EngineOptions options;
  options.resource_dir = m_resource_dir;
  options.data_dir = m_platform.directories.data_directory();
  options.register_classes = RegisterAllAppClasses;
  m_engine = new Engine(std::move(options));
}

} // namespace wb::fuzz
