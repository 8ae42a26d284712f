/*
 * Turns relative resource paths into files under a configurable root and reads them as text or
 * JSON. Both loaders go through FileFor, which checks the path before joining it to the root.
 * Failures come back as nullopt; a missing file is silent, while a rejected path, an unreadable
 * file or bad JSON is also logged.
 */
#include "Platform/Engine/Resources.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "Platform/Json/JsonNesting.h"

namespace Platform::Engine {
namespace {

struct Settings {
    std::mutex mutex;
    // While empty, resource paths resolve against the working directory.
    std::filesystem::path root;
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

// A resource path is relative and stays inside the root: no "..", no root name.
bool IsAcceptable(std::string_view path) {
    // A backslash is refused on every platform, since Windows reads it as a separator.
    if (path.empty() || path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_path()) return false;
    for (const auto& part : relative) {
        // Compares whole parts: "a/../b" is refused, while "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets failbit on the output stream, not on this one, so it yields an empty
    // string instead of nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    auto& settings = TheSettings();
    std::lock_guard lock(settings.mutex);
    settings.root = std::move(root);
}

std::filesystem::path Resources::Root() {
    auto& settings = TheSettings();
    std::lock_guard lock(settings.mutex);
    return settings.root;
}

std::optional<std::filesystem::path> Resources::FileFor(std::string_view path, std::string_view extension) {
    if (!IsAcceptable(path)) {
        Log::Error("[Resources] rejected resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::filesystem::path file = Root() / std::filesystem::path(path);
    // Appends to the name and replaces nothing: "menu.v2" with ".json" becomes "menu.v2.json".
    file += std::string(extension);
    return file;
}

std::optional<std::filesystem::path> Resources::TextFile(std::string_view path) {
    const auto base = FileFor(path, "");
    if (!base) return std::nullopt;
    // The order decides when several exist: "a.txt" hides "a.json".
    for (std::string_view extension : {".txt", ".bytes", ".json"}) {
        std::filesystem::path file = *base;
        file += std::string(extension);
        std::error_code error;
        // With the error_code overload, a failed lookup counts as absent instead of throwing.
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = TextFile(path);
    if (!file) return std::nullopt;
    if (auto bytes = ReadFile(*file)) return bytes;
    Log::Error("[Resources] cannot read " + file->string());
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto file = FileFor(path, ".json");
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) return std::nullopt;
    auto bytes = ReadFile(*file);
    if (!bytes) {
        Log::Error("[Resources] cannot read " + file->string());
        return std::nullopt;
    }
    // Checked on the raw text, so a document nested too deeply never reaches the parser.
    if (!Json::JsonNesting::Within(*bytes)) {
        Log::Error("[Resources] \"" + std::string(path) + "\" is " + Json::JsonNesting::TooDeepText());
        return std::nullopt;
    }
    // The false turns parse exceptions off; malformed text gives a discarded value, tested next.
    auto document = nlohmann::json::parse(*bytes, nullptr, false);
    if (document.is_discarded()) {
        Log::Error("[Resources] \"" + std::string(path) + "\" is not valid JSON");
        return std::nullopt;
    }
    return document;
}

}  // namespace Platform::Engine
