#pragma once

#include <cstdint>

namespace wb {

// What a content bundle may hold before it is refused. The limits guard memory against a
// damaged or hostile archive; real bundles stay far below them.
struct BundleLimits {
  std::uint64_t max_entries = 65'536;
  std::uint64_t max_entry_bytes = 64ull * 1024 * 1024;
};

} // namespace wb
