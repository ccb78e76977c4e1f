#pragma once

#include "engine/platform/network.h"
#include "engine/platform/network_interface.h"

#include <span>
#include <vector>

namespace wb {

// Reachability from the machine's interfaces: any interface other than loopback that is up and
// has an IP address counts as a local network. A desktop cannot tell a carrier's data network
// apart, so that answer never comes from here.
class DesktopNetwork final : public Network {
public:
  NetworkReachability reachability() const override;

  static NetworkReachability reachability_of(std::span<const NetworkInterface> interfaces);
  // The machine's interfaces now; empty (and a log line) when the system cannot list them.
  static std::vector<NetworkInterface> list_interfaces();
};

} // namespace wb
