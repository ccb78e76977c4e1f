#pragma once

#include "engine/platform/clipboard.h"

namespace wb::host {

// The system clipboard through SDL (the window must exist while it is used).
class SdlClipboard final : public Clipboard {
public:
  void set_text(const std::string& text) override;
  std::string text() const override;
};

} // namespace wb::host
