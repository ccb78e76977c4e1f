#pragma once

#include <string>

namespace wb {

// Why a resource could not be loaded, with the place in the file that is at fault (line 0 when
// the fault is not in one place, such as a missing file).
struct LoadError {
  std::string file;
  int line = 0;
  std::string message;

  // "Prefabs/UIScreens/Parents_Gate.xml:12: class Button has no field or notice 'onClik'"
  std::string text() const { return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message; }
};

} // namespace wb
