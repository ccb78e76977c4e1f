/*
 * Checks network reachability from three sides: the rule that classifies a list of interfaces, the
 * list taken from the running machine, and the fake network that tests reach through Platform. The
 * rule is tested on handmade lists, so its result does not depend on the machine. Only the
 * loopback test reads real interfaces.
 */
#include "engine/platform/desktop_network.h"
#include "engine/platform/platform.h"
#include "engine/testing/fake_platform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wb {
namespace {

struct ReachabilityCase {
  const char* label;
  std::vector<NetworkInterface> interfaces;
  NetworkReachability expected;
};

TEST(DesktopNetwork, ClassifiesInterfaces) {
  // The flags are, in order, up, loopback and has_ip_address.
  const NetworkInterface loopback{"lo", true, true, true};
  const NetworkInterface ethernet{"eth0", true, false, true};
  const NetworkInterface ethernet_down{"eth0", false, false, true};
  const NetworkInterface link_only{"wlan0", true, false, false}; // listed without an IP address
  // An interface counts only if it is up, is not loopback and has an address. One such is enough,
  // wherever it stands: in the last row it follows two that fail.
  const std::vector<ReachabilityCase> cases = {
      {"no interfaces", {}, NetworkReachability::Unreachable},
      {"loopback only", {loopback}, NetworkReachability::Unreachable},
      {"ethernet up with an address", {loopback, ethernet}, NetworkReachability::LocalNetwork},
      {"ethernet down", {loopback, ethernet_down}, NetworkReachability::Unreachable},
      {"up but no IP address", {loopback, link_only}, NetworkReachability::Unreachable},
      {"one good among bad", {link_only, ethernet_down, ethernet}, NetworkReachability::LocalNetwork},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopNetwork::reachability_of(c.interfaces), c.expected) << c.label;
  }
}

TEST(DesktopNetwork, ListsTheLoopbackInterfaceAsLoopback) {
  auto interfaces = DesktopNetwork::list_interfaces();
  // The search goes by name and address only, so a wrong loopback or up flag shows in the checks
  // below and not as a missing interface.
  auto loopback = std::find_if(interfaces.begin(), interfaces.end(),
                               [](const NetworkInterface& i) { return i.name == "lo" && i.has_ip_address; });
  ASSERT_NE(loopback, interfaces.end()) << "every Linux machine has an addressed loopback interface";
  EXPECT_TRUE(loopback->loopback);
  EXPECT_TRUE(loopback->up);
}

TEST(FakeNetwork, AnswersWhatTheTestSetThroughThePlatform) {
  FakePlatform platform;
  const std::pair<NetworkReachability, bool> cases[] = {
      {NetworkReachability::Unreachable, false},
      {NetworkReachability::CarrierData, true},
      {NetworkReachability::LocalNetwork, true},
  };
  for (auto [reachability, reachable] : cases) {
    platform.network.set_reachability(reachability);
    EXPECT_EQ(Platform::network().reachability(), reachability);
    EXPECT_EQ(is_reachable(Platform::network().reachability()), reachable);
  }
  // Three cases with two reachability() calls each make 6; setting the value does not count as a
  // query.
  EXPECT_EQ(platform.network.query_count(), 6);
}

} // namespace
} // namespace wb
