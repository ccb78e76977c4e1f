/*
 * Gives one test its own directory tree under the system's temporary directory and deletes it on
 * destruction.
 */
#include "engine/testing/fake_directories.h"

#include "engine/core/log.h"
#include "engine/platform/private_files.h"

#include <stdexcept>
#include <stdlib.h>

namespace wb {

FakeDirectories::FakeDirectories() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wordbloom-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the X characters, so the buffer must be writable and
  // m_root can be taken from it only afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory for a test");
  m_root = pattern;
  m_content = m_root / "content";
  if (auto created = create_private_directory(data_directory()); !created)
    throw std::runtime_error(created.error().text());
  std::filesystem::create_directories(m_content);
}

FakeDirectories::~FakeDirectories() {
  std::error_code error;
  std::filesystem::remove_all(m_root, error);
  if (error) log_warning("test directories: cannot remove '{}': {}", m_root.string(), error.message());
}

} // namespace wb
