// A localisation table's text.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Localization/LocalizationManager.h"

using Platform::Localization::LocalizationManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    try {
        // A std::exception from the load skips the lookup and the language switches below, so they
        // run only after a load that returned. The manager is reached through static calls, with
        // no object rebuilt per input.
        LocalizationManager::LoadTableFromText(FuzzSupport::AsText(data, size));
        (void)LocalizationManager::GetTranslation("1425");
        for (const auto& language : LocalizationManager::Languages()) LocalizationManager::SetCurrentLanguage(language);
    } catch (const std::exception&) {
    }
    return 0;
}
