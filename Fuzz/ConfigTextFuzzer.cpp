// The configuration text "Res/Config/Cfg": lines of a key, "=" and a typed value.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "Fuzz/Support/FuzzWorld.h"
#include "Scripts/Base/Tool/LuaTxt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    LuaTxt text("Res/Config/Cfg");
    try {
        text.ReadText(FuzzSupport::AsText(data, size));
    } catch (const std::exception&) {
    }
    for (const auto& [key, value] : text.StrTable()) (void)text.GetStr(key);
    return 0;
}
