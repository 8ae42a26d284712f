/*
 * Converts the settings asset between JSON and BuildSettings and checks the key text it holds.
 * from_json walks the known members and hands each to a reader for its kind, and the readers
 * report bad values through Refuse as a JSON exception. to_json writes a form that from_json reads
 * back to equal settings.
 */
#include "Scripts/Base/BuildSettings.h"

#include <limits>

#include "Platform/Engine/Resources.h"
#include "Platform/Packages/HexText.h"
#include "Platform/Packages/ManifestSignature.h"

using Platform::Packages::ResourcePlayMode;

namespace {

// The modes that can be given by name. A new mode must be added here too, or its name is refused.
constexpr ResourcePlayMode kPlayModes[] = {ResourcePlayMode::EditorSimulateMode, ResourcePlayMode::OfflinePlayMode,
                                           ResourcePlayMode::HostPlayMode, ResourcePlayMode::WebPlayMode,
                                           ResourcePlayMode::CustomPlayMode};

// Throws a nlohmann exception, so code that handles JSON errors also catches refused values. It
// never returns, and the readers rely on that: they go on as if the value were good.
[[noreturn]] void Refuse(const nlohmann::json& value, const std::string& message) {
    throw nlohmann::json::other_error::create(501, "BuildSettings: " + message, &value);
}

// The library keeps signed and unsigned integers apart. The unsigned case is tested in its own
// type first, because a value such as 18446744073709551615 read as signed would turn into -1 and
// pass. 2147483647 is accepted and 2147483648 refused; 1.0 is a floating-point number and refused
// as well.
std::int32_t ReadInt32(const nlohmann::json& value, const char* member) {
    if (!value.is_number_integer()) Refuse(value, std::string(member) + " must be an integer");
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            Refuse(value, std::string(member) + " does not fit 32 bits");
        }
        return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        Refuse(value, std::string(member) + " does not fit 32 bits");
    }
    return static_cast<std::int32_t>(number);
}

// Null becomes an absent value, whereas "" stays a present, empty text.
std::optional<std::string> ReadText(const nlohmann::json& value, const char* member) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) Refuse(value, std::string(member) + " must be a text or null");
    return value.get<std::string>();
}

ResourcePlayMode ReadPlayMode(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        for (ResourcePlayMode mode : kPlayModes) {
            // The comparison is exact, so "hostplaymode" is refused.
            if (Platform::Packages::ResourcePlayModeName(mode) == name) return mode;
        }
        Refuse(value, "PlayMode \"" + name + "\" is not a play mode");
    }
    // Stored by value, like the enumeration it is.
    return static_cast<ResourcePlayMode>(ReadInt32(value, "PlayMode"));
}

}  // namespace

std::optional<BuildSettings> BuildSettings::Load() {
    return Platform::Engine::Resources::LoadSettings<BuildSettings>(ResourcePath);
}

std::optional<std::string> BuildSettings::PackagePublicKeyProblem() const {
    constexpr const char* Expected =
        "the 64 hex digits of the Ed25519 public key that signs the packages (PackageTool keygen writes it)";
    // Absent and empty are handled together, which also makes the dereference below valid.
    if (!packagePublicKey || packagePublicKey->empty())
        return std::string("the build settings' \"packagePublicKey\" is empty: set it to ") + Expected;
    // Decoding tests the form only: 64 hex digits for 32 bytes. A well-formed key that does not
    // belong to the packages' signer gets no message here.
    if (!Platform::Packages::HexText::Decode(*packagePublicKey, Platform::Packages::ManifestSignature::PublicKeyBytes))
        return std::string("the build settings' \"packagePublicKey\" is not a public key: it must hold ") + Expected;
    return std::nullopt;
}

// The JSON library finds this function and to_json through the namespace of BuildSettings, so all
// three must stay in the same one.
void from_json(const nlohmann::json& json, BuildSettings& settings) {
    if (!json.is_object()) Refuse(json, "the asset must be a JSON object");
    // Starting from the defaults keeps old values of a reused object from surviving. If a later
    // member is refused, the object holds the defaults plus the members read so far.
    settings = BuildSettings{};
    // Members are looked up one by one, so unknown ones are ignored. A null number is refused,
    // unlike a null text.
    if (auto it = json.find("PlayMode"); it != json.end()) settings.PlayMode = ReadPlayMode(*it);
    if (auto it = json.find("netWorkType"); it != json.end()) settings.netWorkType = ReadInt32(*it, "netWorkType");
    if (auto it = json.find("debugType"); it != json.end()) settings.debugType = ReadInt32(*it, "debugType");
    if (auto it = json.find("appStoreURL"); it != json.end()) settings.appStoreURL = ReadText(*it, "appStoreURL");
    if (auto it = json.find("googlePlayURL"); it != json.end()) settings.googlePlayURL = ReadText(*it, "googlePlayURL");
    if (auto it = json.find("packagePublicKey"); it != json.end()) {
        settings.packagePublicKey = ReadText(*it, "packagePublicKey");
    }
}

// The play mode is written as its number and an absent text as null; both are forms that from_json
// accepts.
void to_json(nlohmann::json& json, const BuildSettings& settings) {
    auto text = [](const std::optional<std::string>& value) {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    json = nlohmann::json{
        {"PlayMode", static_cast<std::int32_t>(settings.PlayMode)},
        {"netWorkType", settings.netWorkType},
        {"debugType", settings.debugType},
        {"appStoreURL", text(settings.appStoreURL)},
        {"googlePlayURL", text(settings.googlePlayURL)},
        {"packagePublicKey", text(settings.packagePublicKey)},
    };
}
