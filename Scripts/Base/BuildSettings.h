#pragma once
// BuildSettings: the build-time settings asset, shipped with the app and loaded
// by the resource path "BuildSettings" (Resources::LoadSettings, a JSON asset).
// Readers take the values they need and keep no reference to the asset;
// nothing in the app writes it.
//
// JSON members (each optional; a missing one keeps its default):
//   "PlayMode"          ResourcePlayMode by number (0..4) or by member name ("HostPlayMode")
//   "netWorkType"       signed 32-bit: 0 Debug keys, 1 PreRelease keys, 2 Release keys of
//                       the configuration text; any other number selects none
//   "debugType"         signed 32-bit, left for the downloaded game code
//   "appStoreURL"       text or null
//   "googlePlayURL"     text or null: the store page the update window's Update button opens
//   "packagePublicKey"  text or null: hex of the Ed25519 key that signs the packages' manifests
// A member of the wrong type (or an integer beyond 32 bits) makes the asset unreadable.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Packages/ResourcePlayMode.h"

struct BuildSettings {
    static constexpr std::string_view ResourcePath = "BuildSettings";

    Platform::Packages::ResourcePlayMode PlayMode = Platform::Packages::ResourcePlayMode::EditorSimulateMode;
    std::int32_t netWorkType = 0;
    std::int32_t debugType = 0;
    std::optional<std::string> appStoreURL;
    std::optional<std::string> googlePlayURL;
    std::optional<std::string> packagePublicKey;

    // The asset at "BuildSettings", or absent when the build lacks it (or it is unreadable).
    static std::optional<BuildSettings> Load();

    // Host mode accepts a remote manifest only when it is signed by packagePublicKey.
    // Absent when the key is usable; otherwise what is wrong with it, naming the field.
    std::optional<std::string> PackagePublicKeyProblem() const;

    bool operator==(const BuildSettings&) const = default;
};

void from_json(const nlohmann::json& json, BuildSettings& settings);
void to_json(nlohmann::json& json, const BuildSettings& settings);
