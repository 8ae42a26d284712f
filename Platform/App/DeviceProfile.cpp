/*
 * Builds a device profile from defaults, an optional JSON file and command-line assignments, in
 * that order, and writes one back as JSON. The Fields table drives both directions: a row pairs a
 * key with its text reader and its JSON writer, so file values and overrides pass the same checks.
 * LoadFile adds nesting, syntax and path handling around FromJson, and FromCommandLine applies its
 * overrides last. Unknown keys and refused values end in a DeviceProfileError.
 */
#include "Platform/App/DeviceProfile.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "Platform/App/DeviceProfileError.h"
#include "Platform/Json/JsonNesting.h"

namespace Platform::App {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The two prefixes part at the character after "profile": "--profile.version=2" is an override,
// "--profile=a.json" names a file, and no argument can match both.
constexpr std::string_view OverridePrefix = "--profile.";
constexpr std::string_view FileOption = "--profile=";
constexpr int MaxScreenSide = 100000;

// Never returns, which is why the readers below can use their value or dereference their optional
// right after the check.
[[noreturn]] void FailValue(std::string_view key, std::string_view value, std::string_view expected) {
    throw DeviceProfileError("device profile: \"" + std::string(key) + "\" must be " + std::string(expected) +
                             ", got \"" + std::string(value) + "\"");
}

fs::path ReadPath(std::string_view key, std::string_view text) {
    // Only empty text is refused. The folder need not exist, and a relative path is kept as given
    // at this stage.
    if (text.empty()) FailValue(key, text, "a folder path");
    return fs::path(std::string(text));
}

int ReadScreenSide(std::string_view key, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "1080px", which would otherwise read as 1080. A number too large for an int comes back as an
    // error. Both limits are included: 1 and 100000 pass, 0 and 100001 do not.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0 || value > MaxScreenSide) {
        FailValue(key, text, "a whole number of pixels from 1 to " + std::to_string(MaxScreenSide));
    }
    return value;
}

char ReadSeparator(std::string_view key, std::string_view text) {
    if (text != "." && text != ",") FailValue(key, text, "\".\" or \",\"");
    // Past the check the text is exactly one character long, so front() is all of it.
    return text.front();
}

RuntimePlatform ReadPlatform(std::string_view key, std::string_view text) {
    const auto platform = ParseRuntimePlatform(text);
    if (!platform) {
        FailValue(key, text, "one of Android, IPhonePlayer, tvOS, LinuxPlayer, WindowsPlayer, OSXPlayer");
    }
    return *platform;
}

ReachabilitySetting ReadReachability(std::string_view key, std::string_view text) {
    const auto setting = ParseReachabilitySetting(text);
    if (!setting) FailValue(key, text, "one of auto, none, carrier, lan");
    return *setting;
}

// One member of the profile: how it is read from text and from JSON, and written.
struct Field {
    std::string_view key;
    bool isNumber;  // JSON integer; every other member is a JSON string read like its text form
    // A plain function pointer, so the lambdas in the table cannot capture anything. The key is
    // handed in for error messages.
    void (*fromText)(DeviceProfile&, std::string_view key, std::string_view text);
    json (*toJson)(const DeviceProfile&);
};

// A row added here is at once accepted in files and overrides, written by ToJson and listed in the
// unknown-key message. The rows for productName, version and deviceUniqueIdentifier take any text,
// the empty one included.
const Field Fields[] = {
    {"persistentDataPath", false,
     [](DeviceProfile& p, auto key, auto text) { p.persistentDataPath = ReadPath(key, text); },
     [](const DeviceProfile& p) { return json(p.persistentDataPath.string()); }},
    {"streamingAssetsPath", false,
     [](DeviceProfile& p, auto key, auto text) { p.streamingAssetsPath = ReadPath(key, text); },
     [](const DeviceProfile& p) { return json(p.streamingAssetsPath.string()); }},
    {"temporaryCachePath", false,
     [](DeviceProfile& p, auto key, auto text) { p.temporaryCachePath = ReadPath(key, text); },
     [](const DeviceProfile& p) { return json(p.temporaryCachePath.string()); }},
    {"resourcesPath", false,
     [](DeviceProfile& p, auto key, auto text) { p.resourcesPath = ReadPath(key, text); },
     [](const DeviceProfile& p) { return json(p.resourcesPath.string()); }},
    {"productName", false, [](DeviceProfile& p, auto, auto text) { p.productName = std::string(text); },
     [](const DeviceProfile& p) { return json(p.productName); }},
    {"version", false, [](DeviceProfile& p, auto, auto text) { p.version = std::string(text); },
     [](const DeviceProfile& p) { return json(p.version); }},
    {"platform", false, [](DeviceProfile& p, auto key, auto text) { p.platform = ReadPlatform(key, text); },
     [](const DeviceProfile& p) { return json(RuntimePlatformName(p.platform)); }},
    {"deviceUniqueIdentifier", false,
     [](DeviceProfile& p, auto, auto text) { p.deviceUniqueIdentifier = std::string(text); },
     [](const DeviceProfile& p) { return json(p.deviceUniqueIdentifier); }},
    {"screenWidth", true, [](DeviceProfile& p, auto key, auto text) { p.screenWidth = ReadScreenSide(key, text); },
     [](const DeviceProfile& p) { return json(p.screenWidth); }},
    {"screenHeight", true,
     [](DeviceProfile& p, auto key, auto text) { p.screenHeight = ReadScreenSide(key, text); },
     [](const DeviceProfile& p) { return json(p.screenHeight); }},
    {"decimalSeparator", false,
     [](DeviceProfile& p, auto key, auto text) { p.decimalSeparator = ReadSeparator(key, text); },
     [](const DeviceProfile& p) { return json(std::string(1, p.decimalSeparator)); }},
    {"reachability", false,
     [](DeviceProfile& p, auto key, auto text) { p.reachability = ReadReachability(key, text); },
     [](const DeviceProfile& p) { return json(ReachabilitySettingName(p.reachability)); }},
};

// Matches the whole key, case included. The reference points into the static table, so callers may
// keep it.
const Field& FindField(std::string_view key) {
    for (const Field& field : Fields) {
        if (field.key == key) return field;
    }
    std::string known;
    // The separator is left out before the first name, so the list starts "persistentDataPath,
    // streamingAssetsPath".
    for (const Field& field : Fields) known += (known.empty() ? "" : ", ") + std::string(field.key);
    throw DeviceProfileError("device profile: unknown key \"" + std::string(key) + "\" (known keys: " + known + ")");
}

void ApplyJsonValue(DeviceProfile& profile, const Field& field, const json& value) {
    if (field.isNumber) {
        // Both 1080.0 and the quoted "1080" are refused here. The integer 1080 is dumped back to
        // the text "1080" and so meets the same range check as an override.
        if (!value.is_number_integer()) FailValue(field.key, value.dump(), "a whole number");
        field.fromText(profile, field.key, value.dump());
        return;
    }
    // No conversion is made: a version written as the bare number 2 is refused, while "2" in
    // quotes is accepted.
    if (!value.is_string()) FailValue(field.key, value.dump(), "a text");
    field.fromText(profile, field.key, value.get_ref<const std::string&>());
}

void ResolveAgainst(fs::path& folder, const fs::path& base) {
    // Absolute paths stay exactly as written. With base "/data/app", the folder "../res" becomes
    // "/data/res"; this works on the text of the path alone and does not look at the disk.
    if (folder.is_relative()) folder = (base / folder).lexically_normal();
}

}  // namespace

DeviceProfile DeviceProfile::Defaults() {
    // The process id keeps the folders of processes running side by side apart. Only names are put
    // together here; no folder is created.
    const fs::path root = fs::temp_directory_path() / ("GameRuntime-" + std::to_string(::getpid()));
    DeviceProfile profile;
    profile.persistentDataPath = root / "PersistentData";
    profile.streamingAssetsPath = root / "StreamingAssets";
    profile.temporaryCachePath = root / "TemporaryCache";
    profile.resourcesPath = root / "Resources";
    return profile;
}

DeviceProfile DeviceProfile::FromJson(const json& document) {
    if (!document.is_object()) throw DeviceProfileError("device profile: the document must be a JSON object");
    // Starting from the defaults lets a document name just the members it changes; an empty object
    // gives the defaults unchanged.
    DeviceProfile profile = Defaults();
    for (const auto& [key, value] : document.items()) ApplyJsonValue(profile, FindField(key), value);
    return profile;
}

DeviceProfile DeviceProfile::LoadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DeviceProfileError("device profile " + file.string() + ": cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked on the raw text before parsing, so a document nested past the limit never reaches
    // the parser.
    if (!Json::JsonNesting::Within(text))
        throw DeviceProfileError("device profile " + file.string() + ": " + Json::JsonNesting::TooDeepText());
    const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions turned off, a syntax error shows up as a discarded value, and an empty file
    // ends here too.
    if (document.is_discarded()) throw DeviceProfileError("device profile " + file.string() + ": not valid JSON");
    DeviceProfile profile;
    try {
        profile = FromJson(document);
    } catch (const DeviceProfileError& error) {
        // FromJson does not know where its document came from, so the file name is put in front of
        // its message here.
        throw DeviceProfileError(file.string() + ": " + error.what());
    }
    // Relative folders count from the profile file's own folder, not the working directory:
    // "cache" in /opt/game/profile.json becomes /opt/game/cache. A folder the file does not name
    // keeps its default if that is absolute.
    const fs::path base = fs::absolute(file).parent_path();
    for (fs::path* folder : {&profile.persistentDataPath, &profile.streamingAssetsPath, &profile.temporaryCachePath,
                             &profile.resourcesPath}) {
        ResolveAgainst(*folder, base);
    }
    return profile;
}

DeviceProfile DeviceProfile::FromCommandLine(const std::vector<std::string>& args, std::vector<std::string>* unused) {
    std::optional<fs::path> file;
    // Collected first and applied after the file is loaded, so an override wins wherever it stands
    // among the arguments.
    std::vector<std::pair<std::string, std::string>> overrides;
    for (const std::string& arg : args) {
        const std::string_view text = arg;
        if (text.starts_with(FileOption)) {
            // When the option is repeated, the last file wins and the earlier ones are never
            // opened.
            file = fs::path(std::string(text.substr(FileOption.size())));
        } else if (text.starts_with(OverridePrefix)) {
            const std::string_view assignment = text.substr(OverridePrefix.size());
            // The first "=" splits, so "--profile.version=a=b" sets the version to "a=b". With
            // nothing after it the value is empty, which the member's own reader may refuse.
            const auto equals = assignment.find('=');
            if (equals == std::string_view::npos) {
                throw DeviceProfileError("device profile: \"" + arg + "\" must have the form --profile.<key>=<value>");
            }
            overrides.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
        } else if (unused != nullptr) {
            // Other arguments are appended in their order, after whatever the vector already
            // holds; when unused is null they are dropped.
            unused->push_back(arg);
        }
    }
    DeviceProfile profile = file ? LoadFile(*file) : Defaults();
    // Applied in argument order, so the last value for a repeated key stays. Paths given this way
    // are not resolved against the file's folder, since LoadFile has already finished.
    for (const auto& [key, value] : overrides) profile.ApplyOverride(key, value);
    return profile;
}

void DeviceProfile::ApplyOverride(std::string_view key, std::string_view value) {
    const Field& field = FindField(key);
    // The readers throw before they assign, so a refused value leaves the profile unchanged.
    field.fromText(*this, field.key, value);
}

void DeviceProfile::ApplyOverrides(const std::map<std::string, std::string>& overrides) {
    // All or nothing: a bad value leaves the profile as it was.
    DeviceProfile updated = *this;
    for (const auto& [key, value] : overrides) updated.ApplyOverride(key, value);
    *this = std::move(updated);
}

json DeviceProfile::ToJson() const {
    json document = json::object();
    // Each row writes the JSON kind that ApplyJsonValue asks for: integers for the screen sides,
    // strings for the rest. Paths are written as they stand, so a relative one is resolved by the
    // LoadFile that reads it.
    for (const Field& field : Fields) document[std::string(field.key)] = field.toJson(*this);
    return document;
}

}  // namespace Platform::App
