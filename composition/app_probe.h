#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wb {
class Object;
class World;
} // namespace wb

// What the host's random user may know of the app, the one door through which the host reads it:
// which screen is on top, whether input is let through, what the parents' gate asks, and what must
// hold at any moment, whatever a person did: the screen on top of the stack is shown, every
// document in the data directory deciphers and parses, and the list of children names exactly the
// child documents there. Each check is a failure saying what it found.
class AppProbe {
public:
  explicit AppProbe(std::filesystem::path data_dir) : m_data_dir(std::move(data_dir)) {}

  // The parents' gate while it is open and shows its challenge, as a parent reads it.
  struct Gate {
    wb::Object* screen = nullptr; // where its keys "Key_1" ... "Key_9" are
    std::vector<int> digits;      // the challenge's number words as digits, in order
    bool complete = false;        // every word of the challenge was read as a digit
    double seconds_paused = 0.0;  // how long it still makes a mashing child wait
  };
  static std::optional<Gate> open_gate(wb::World& world);
  // How long after the last key the gate compares the answer.
  static double gate_compare_delay();
  // Whether the app lets input through now (it locks input while a screen changes).
  static bool input_allowed();

  // The screen stack exists, holds a screen, and the screen on top is active.
  static wb::Result<void> top_screen_active(const wb::World& world);
  // The name of the screen on top of the stack; empty while there is none.
  static std::string top_screen(const wb::World& world);
  // Every "*.xml" file of the data directory deciphers and parses as an XML document.
  wb::Result<void> documents_readable() const;
  // The children listed in "UserData.xml" are the child documents on the disk, one each, and the
  // profile store's list in memory (when world holds one) is the one on the disk.
  wb::Result<void> children_match_files(const wb::World* world) const;

  // All three, in that order.
  wb::Result<void> all(const wb::World& world) const;

private:
  std::vector<std::string> document_names() const;

  std::filesystem::path m_data_dir;
};
