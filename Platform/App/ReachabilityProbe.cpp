/*
 * Walks the interface folders below a given root and reduces them to one reachability value. Read
 * hands each folder to Classify, which judges it from small attribute files. The reading helpers
 * turn a missing or unreadable attribute into an empty optional or false, so it simply fails to
 * match. Nothing is cached, so each call sees the tree as it is then.
 */
#include "Platform/App/ReachabilityProbe.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace Platform::App {
namespace {

namespace fs = std::filesystem;

// Link types from linux/if_arp.h.
constexpr int LinkTypeEthernet = 1;
constexpr int LinkTypePpp = 512;
constexpr int LinkTypeRawIp = 519;
constexpr int LinkTypeLoopback = 772;

enum class InterfaceKind { Ignored, Carrier, LocalArea };

// The first line of a sysfs attribute, without its line break.
std::optional<std::string> ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return line;
}

// std::stoi throws on text without a number or out of int range; both become std::nullopt, which
// equals none of the link types.
std::optional<int> ReadNumber(const fs::path& file) {
    const auto text = ReadAttribute(file);
    if (!text) return std::nullopt;
    try {
        return std::stoi(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool IsUp(const fs::path& device) {
    const auto state = ReadAttribute(device / "operstate");
    if (state == "up") return true;
    // An empty optional compares unequal to any string, so an interface without an operstate or
    // carrier file counts as down.
    return state == "unknown" && ReadAttribute(device / "carrier") == "1";
}

bool DeclaresWwan(const fs::path& device) {
    std::ifstream in(device / "uevent");
    std::string line;
    while (std::getline(in, line)) {
        if (line == "DEVTYPE=wwan") return true;
    }
    return false;
}

InterfaceKind Classify(const fs::path& device) {
    const std::string name = device.filename().string();
    const std::optional<int> type = ReadNumber(device / "type");
    if (name == "lo" || type == LinkTypeLoopback || !IsUp(device)) return InterfaceKind::Ignored;
    // Tested before the local-area kinds because a modem can present an Ethernet link: "wwan0"
    // with type 1 must come out as Carrier, not LocalArea.
    if (name.starts_with("wwan") || DeclaresWwan(device) || type == LinkTypePpp || type == LinkTypeRawIp) {
        return InterfaceKind::Carrier;
    }
    if (Exists(device / "wireless") || Exists(device / "phy80211") || type == LinkTypeEthernet) {
        return InterfaceKind::LocalArea;
    }
    return InterfaceKind::Ignored;
}

}  // namespace

NetworkReachability ReachabilityProbe::Read(const fs::path& sysClassNet) {
    std::error_code error;
    fs::directory_iterator entries(sysClassNet, error);
    if (error) return NetworkReachability::NotReachable;
    bool carrier = false;
    // An interface vanishing during the walk ends it with what was seen so far.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        // Interfaces are folders (symbolic links to them in the real tree); skip files
        // such as bonding_masters.
        std::error_code typeError;
        if (!entries->is_directory(typeError)) continue;
        switch (Classify(entries->path())) {
            // Nothing outranks local area, so the walk can stop here. Carrier is only remembered,
            // since a later entry may still be local area and the directory order is unspecified.
            case InterfaceKind::LocalArea: return NetworkReachability::ReachableViaLocalAreaNetwork;
            case InterfaceKind::Carrier: carrier = true; break;
            case InterfaceKind::Ignored: break;
        }
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace Platform::App
