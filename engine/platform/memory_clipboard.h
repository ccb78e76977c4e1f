#pragma once

#include "engine/platform/clipboard.h"

namespace wb {

// A clipboard that only remembers the last text: the default before a host installs the system's
// clipboard, and the one tests read back.
class MemoryClipboard final : public Clipboard {
public:
  void set_text(const std::string& text) override {
    m_text = text;
    ++m_writes;
  }
  std::string text() const override { return m_text; }
  int write_count() const { return m_writes; }

private:
  std::string m_text;
  int m_writes = 0;
};

} // namespace wb
