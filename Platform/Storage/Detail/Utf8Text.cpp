/*
 * Tests text by serialising it with the same JSON library the stores write with, so whatever
 * passes here will not make their dump() throw later.
 */
#include "Platform/Storage/Detail/Utf8Text.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Storage/StorageError.h"

namespace Platform::Storage::Detail {

bool IsValidUtf8(std::string_view text) {
    // The JSON serialiser validates UTF-8 strictly (overlong forms and surrogates included).
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// Call this before changing anything, because the message promises that nothing was stored.
void RequireUtf8(std::string_view text, std::string_view what, const std::filesystem::path& file) {
    if (!IsValidUtf8(text)) {
        throw WriteError("cannot store " + std::string(what) + " in " + file.string() +
                         ": it is not valid UTF-8 text; nothing was stored");
    }
}

}  // namespace Platform::Storage::Detail
