#pragma once

#include "engine/platform/network.h"

namespace wb::host {

// Reachability fixed for the whole run: a headless script decides whether it runs connected or
// offline, instead of depending on the machine it happens to run on.
class FixedNetwork final : public Network {
public:
  explicit FixedNetwork(NetworkReachability reachability) : m_reachability(reachability) {}
  NetworkReachability reachability() const override { return m_reachability; }

private:
  NetworkReachability m_reachability;
};

} // namespace wb::host
