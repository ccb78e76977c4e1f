#include "engine/platform/web/web_network.h"

// navigator.onLine (host/web/page_library.js); 1 under Node.
extern "C" int wordbloom_online(void);

namespace wb {

// A browser does not tell the kind of connection; a local network is what a tablet mostly has.
NetworkReachability WebNetwork::reachability() const {
  return wordbloom_online() ? NetworkReachability::LocalNetwork : NetworkReachability::Unreachable;
}

} // namespace wb
