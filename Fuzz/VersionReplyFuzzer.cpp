// The version-check reply as the game service (or anyone in its place) sends
// it: applied to the update manager like a good reply.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "Fuzz/Support/FuzzWorld.h"
#include "Scripts/Base/HotfixUpdateMgr.h"

// The manager's reply handling is private; this program is its one outside caller.
struct HotfixUpdateMgrTestAccess {
    static void Apply(HotfixUpdateMgr& manager, const std::string& body) { manager.ApplyVersionCheckReply(body); }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    auto manager = HotfixUpdateMgr::Instance();
    if (!manager) return 0;
    try {
        HotfixUpdateMgrTestAccess::Apply(*manager, std::string(FuzzSupport::AsText(data, size)));
    } catch (const std::exception&) {
        // A reply that cannot be applied is a failed attempt: expected here.
    }
    return 0;
}
