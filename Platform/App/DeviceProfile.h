#pragma once
// The device the application believes it runs on: its folders, names, platform
// kind, identifier, screen, number format and network. Tests and the launcher
// choose these values through a JSON file and command-line style overrides.
//
// JSON keys are the member names below; every key is optional (defaults below),
// unknown keys are refused so that a misspelt key cannot go unnoticed:
//   {"persistentDataPath": "data", "platform": "Android", "screenWidth": 1080,
//    "decimalSeparator": ",", "reachability": "lan", ...}
// Overrides take the same keys with text values: "--profile.platform=IPhonePlayer",
// "--profile.screenWidth=720".

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/App/ReachabilitySetting.h"
#include "Platform/App/RuntimePlatform.h"

namespace Platform::App {

struct DeviceProfile {
    std::filesystem::path persistentDataPath;   // writable, kept across runs
    std::filesystem::path streamingAssetsPath;  // files shipped with the app (read-only)
    std::filesystem::path temporaryCachePath;   // writable, may be cleared by the system
    std::filesystem::path resourcesPath;        // the app's resources folder (Resources::Load)
    std::string productName = "GameRuntime";
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string deviceUniqueIdentifier;
    int screenWidth = 1920;
    int screenHeight = 1080;
    char decimalSeparator = '.';  // '.' or ','
    ReachabilitySetting reachability = ReachabilitySetting::Auto;

    // The profile used when none was set: folders under a temporary folder of this
    // process (<temp>/GameRuntime-<pid>/PersistentData, StreamingAssets, TemporaryCache,
    // Resources), so parallel test processes never share a save file.
    static DeviceProfile Defaults();

    // Starts from Defaults() and takes every member the object names.
    // Throws DeviceProfileError for a non-object, an unknown key or a bad value.
    static DeviceProfile FromJson(const nlohmann::json& json);

    // Reads a profile file. Relative folder paths in it are taken relative to the
    // file's own folder, so an app folder can carry its profile.
    static DeviceProfile LoadFile(const std::filesystem::path& file);

    // The profile of a command line: the file given by "--profile=<file>" (or the
    // defaults when there is none), then every "--profile.<key>=<value>" in order.
    // Arguments of other forms are left for the caller in `unused` (when given).
    static DeviceProfile FromCommandLine(const std::vector<std::string>& args,
                                         std::vector<std::string>* unused = nullptr);

    // Sets one member from text ("screenWidth", "720"). Throws DeviceProfileError.
    void ApplyOverride(std::string_view key, std::string_view value);
    void ApplyOverrides(const std::map<std::string, std::string>& overrides);

    nlohmann::json ToJson() const;

    bool operator==(const DeviceProfile&) const = default;
};

}  // namespace Platform::App
