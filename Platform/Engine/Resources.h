#pragma once
// Resources: assets by resource path ("BuildSettings", "Res/Config/Cfg") under
// one resources folder (SetRoot). Process-wide, thread-safe.
//
//   LoadText(path)        bytes of "<root>/<path>.txt", ".bytes" or ".json", the
//                         first that exists
//   LoadJson(path)        "<root>/<path>.json" parsed
//   LoadSettings<T>(path) "<root>/<path>.json" through nlohmann's from_json of T
// Each is absent when the asset is missing. A path that is empty, absolute or
// holds ".." is rejected (absent, and an error line); so is an unreadable or
// malformed asset.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Log.h"

namespace Platform::Engine {

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    static std::optional<std::string> LoadText(std::string_view path);
    // The file LoadText reads for path (<path>.txt, .bytes or .json); absent when there is none.
    static std::optional<std::filesystem::path> TextFile(std::string_view path);
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    template <class T>
    static std::optional<T> LoadSettings(std::string_view path) {
        auto document = LoadJson(path);
        if (!document) return std::nullopt;
        try {
            return document->get<T>();
        } catch (const nlohmann::json::exception& error) {
            Log::Error("[Resources] settings asset \"" + std::string(path) + "\" does not fit: " + error.what());
            return std::nullopt;
        }
    }

    // The checked file for `path` with `extension` (".txt"), if the path is acceptable.
    static std::optional<std::filesystem::path> FileFor(std::string_view path, std::string_view extension);
};

}  // namespace Platform::Engine
