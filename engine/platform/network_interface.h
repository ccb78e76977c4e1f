#pragma once

#include <string>

namespace wb {

// One address entry of a network interface, reduced to what reachability depends on. The system
// lists an interface once per address it has, and once more without an IP address.
struct NetworkInterface {
  std::string name;
  bool up = false;
  bool loopback = false;
  bool has_ip_address = false; // an IPv4 or IPv6 address
};

} // namespace wb
