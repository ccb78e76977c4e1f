#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wb {
class World;
} // namespace wb

namespace wb::host {

// What must hold at any moment of the app, whatever a person did to it: the screen on top of the
// stack is shown, every document in the data directory deciphers and parses, and the list of
// children names exactly the child documents there. Each check is a failure saying what it found.
class MonkeyChecks {
public:
  explicit MonkeyChecks(std::filesystem::path data_dir) : m_data_dir(std::move(data_dir)) {}

  // The screen stack exists, holds a screen, and the screen on top is active.
  static Result<void> top_screen_active(const World& world);
  // The name of the screen on top of the stack; empty while there is none.
  static std::string top_screen(const World& world);
  // Every "*.xml" file of the data directory deciphers and parses as an XML document.
  Result<void> documents_readable() const;
  // The children listed in "UserData.xml" are the child documents on the disk, one each, and the
  // profile store's list in memory (when world holds one) is the one on the disk.
  Result<void> children_match_files(const World* world) const;

  // All three, in that order.
  Result<void> all(const World& world) const;

private:
  std::vector<std::string> document_names() const;

  std::filesystem::path m_data_dir;
};

} // namespace wb::host
