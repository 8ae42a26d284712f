/*
 * Turns a reachability value into text, falling back to digits for numbers outside the enum.
 */
#include "Platform/App/NetworkReachability.h"

namespace Platform::App {

std::string NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a number cast into the enum: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(reachability));
}

}  // namespace Platform::App
