/*
 * Maps reachability settings to and from their profile text, and to the answer they force. One
 * table serves both text directions, so a name that is written can also be read back.
 * FixedReachability leaves Auto empty, which tells the caller to find the answer elsewhere.
 */
#include "Platform/App/ReachabilitySetting.h"

#include <array>
#include <utility>

namespace Platform::App {
namespace {

constexpr std::array<std::pair<ReachabilitySetting, std::string_view>, 4> Names{{
    {ReachabilitySetting::Auto, "auto"},
    {ReachabilitySetting::None, "none"},
    {ReachabilitySetting::Carrier, "carrier"},
    {ReachabilitySetting::Lan, "lan"},
}};

}  // namespace

std::string_view ReachabilitySettingName(ReachabilitySetting setting) {
    for (const auto& [member, name] : Names) {
        if (member == setting) return name;
    }
    return "auto";
}

// The match is exact and case-sensitive: "lan" gives Lan, while "LAN" or an empty text gives
// std::nullopt.
std::optional<ReachabilitySetting> ParseReachabilitySetting(std::string_view text) {
    for (const auto& [member, name] : Names) {
        if (name == text) return member;
    }
    return std::nullopt;
}

std::optional<NetworkReachability> FixedReachability(ReachabilitySetting setting) {
    switch (setting) {
        case ReachabilitySetting::Auto: return std::nullopt;
        case ReachabilitySetting::None: return NetworkReachability::NotReachable;
        case ReachabilitySetting::Carrier: return NetworkReachability::ReachableViaCarrierDataNetwork;
        case ReachabilitySetting::Lan: return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return std::nullopt;
}

}  // namespace Platform::App
