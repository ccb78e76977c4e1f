#pragma once

#include "engine/platform/network.h"

namespace wb {

// Whether the browser says it is online (navigator.onLine); reachable where there is no browser.
class WebNetwork final : public Network {
public:
  NetworkReachability reachability() const override;
};

} // namespace wb
