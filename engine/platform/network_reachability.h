#pragma once

namespace wb {

// How the device could reach the internet right now, as far as the platform can tell.
enum class NetworkReachability { Unreachable, CarrierData, LocalNetwork };

inline bool is_reachable(NetworkReachability reachability) { return reachability != NetworkReachability::Unreachable; }

} // namespace wb
