#pragma once

#include "engine/platform/directories.h"

namespace wb {

// Directories for tests: a fresh temporary directory holding "data" (mode 0700) and "content",
// removed with everything in it when the service is destroyed. The content directory can be
// pointed elsewhere, at a folder of test bundles for one.
class FakeDirectories final : public Directories {
public:
  FakeDirectories();
  ~FakeDirectories() override;
  FakeDirectories(const FakeDirectories&) = delete;
  FakeDirectories& operator=(const FakeDirectories&) = delete;

  std::filesystem::path data_directory() const override { return m_root / "data"; }
  std::filesystem::path content_directory() const override { return m_content; }
  void set_content_directory(std::filesystem::path directory) { m_content = std::move(directory); }
  const std::filesystem::path& root() const { return m_root; }

private:
  std::filesystem::path m_root;
  std::filesystem::path m_content;
};

} // namespace wb
