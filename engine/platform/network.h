#pragma once

#include "engine/platform/network_reachability.h"

namespace wb {

// Network reachability. It is asked when the user acts, so an answer must be quick and must
// never wait for the network itself.
class Network {
public:
  virtual ~Network() = default;
  virtual NetworkReachability reachability() const = 0;
};

} // namespace wb
