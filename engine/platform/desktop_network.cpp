/*
 * Answers reachability by reading the interface list afresh on each call and testing its entries;
 * nothing is cached and no traffic is sent. A list that cannot be read comes back empty, which
 * reads as unreachable.
 */
#include "engine/platform/desktop_network.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace wb {

NetworkReachability DesktopNetwork::reachability() const {
  auto interfaces = list_interfaces();
  return reachability_of(interfaces);
}

NetworkReachability DesktopNetwork::reachability_of(std::span<const NetworkInterface> interfaces) {
  for (const auto& entry : interfaces) {
    if (entry.up && !entry.loopback && entry.has_ip_address) return NetworkReachability::LocalNetwork;
  }
  return NetworkReachability::Unreachable;
}

std::vector<NetworkInterface> DesktopNetwork::list_interfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    log_warning("network: cannot list interfaces: {}", std::strerror(errno));
    return {};
  }
  std::vector<NetworkInterface> interfaces;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // An entry may carry no address at all, so the pointer is checked before the family is read.
    int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    interfaces.push_back({entry->ifa_name ? entry->ifa_name : "", (entry->ifa_flags & IFF_UP) != 0,
                          (entry->ifa_flags & IFF_LOOPBACK) != 0, family == AF_INET || family == AF_INET6});
  }
  // Freed only after the names were copied into strings, since the entries point into this list.
  freeifaddrs(list);
  return interfaces;
}

} // namespace wb
