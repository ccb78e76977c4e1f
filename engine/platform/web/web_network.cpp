#include "engine/platform/web/web_network.h"

#include <emscripten.h>

namespace wb {

namespace {

EM_JS(int, wordbloom_online, (), {
  if (typeof navigator === 'undefined' || typeof navigator.onLine !== 'boolean') return 1;
  return navigator.onLine ? 1 : 0;
});

} // namespace

// A browser does not tell the kind of connection; a local network is what a tablet mostly has.
NetworkReachability WebNetwork::reachability() const {
  return wordbloom_online() ? NetworkReachability::LocalNetwork : NetworkReachability::Unreachable;
}

} // namespace wb
