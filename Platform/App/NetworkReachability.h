#pragma once
// Whether and how the internet is reachable. The numbers are fixed: callers
// compare with them and store them.

#include <cstdint>
#include <string>

namespace Platform::App {

enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The member's name ("ReachableViaLocalAreaNetwork"); the number as text for any other value.
std::string NetworkReachabilityName(NetworkReachability reachability);

}  // namespace Platform::App
