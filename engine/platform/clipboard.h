#pragma once

#include <string>

namespace wb {

// The system clipboard's text. The host puts the real one in place; the engine's own default
// keeps the text in memory.
class Clipboard {
public:
  virtual ~Clipboard() = default;
  virtual void set_text(const std::string& text) = 0;
  virtual std::string text() const = 0;
};

} // namespace wb
