#pragma once

#include "engine/platform/network.h"

namespace wb {

// Network service for tests: answers whatever the test set, counting how often it was asked.
class FakeNetwork final : public Network {
public:
  NetworkReachability reachability() const override {
    ++m_queries;
    return m_reachability;
  }
  void set_reachability(NetworkReachability reachability) { m_reachability = reachability; }
  int query_count() const { return m_queries; }

private:
  NetworkReachability m_reachability = NetworkReachability::LocalNetwork;
  mutable int m_queries = 0;
};

} // namespace wb
