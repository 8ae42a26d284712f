#pragma once
// How a device profile decides the internet reachability: read from the
// machine's network interfaces (Auto), or fixed.

#include <optional>
#include <string_view>

#include "Platform/App/NetworkReachability.h"

namespace Platform::App {

enum class ReachabilitySetting {
    Auto,     // "auto": read the network interfaces (ReachabilityProbe)
    None,     // "none": NotReachable
    Carrier,  // "carrier": ReachableViaCarrierDataNetwork
    Lan,      // "lan": ReachableViaLocalAreaNetwork
};

// "auto", "none", "carrier" or "lan".
std::string_view ReachabilitySettingName(ReachabilitySetting setting);
std::optional<ReachabilitySetting> ParseReachabilitySetting(std::string_view text);

// The fixed answer of the setting; std::nullopt for Auto.
std::optional<NetworkReachability> FixedReachability(ReachabilitySetting setting);

}  // namespace Platform::App
