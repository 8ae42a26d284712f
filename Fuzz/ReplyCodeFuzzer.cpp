// The reply-code search over any reply body: JSON search to depth 8, then the pattern.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Fuzz/Support/FuzzWorld.h"
#include "Scripts/Base/HotfixUpdateMgr.h"

struct HotfixUpdateMgrTestAccess {
    static bool TryExtractCode(std::string_view body, std::int32_t& code) {
        return HotfixUpdateMgr::TryExtractCode(std::optional<std::string_view>(body), code);
    }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int32_t code = -1;
    const bool found = HotfixUpdateMgrTestAccess::TryExtractCode(FuzzSupport::AsText(data, size), code);
    if (!found && code != 0) __builtin_trap();  // the code is 0 whenever none is found
    return 0;
}
