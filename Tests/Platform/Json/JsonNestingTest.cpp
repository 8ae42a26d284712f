#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Platform/App/DeviceProfile.h"
#include "Platform/App/DeviceProfileError.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/LoadSceneMode.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Localization/LocalizationManager.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageManifest.h"
#include "Tests/Support/ScratchFolder.h"

using Platform::Json::JsonNesting;
using TestSupport::ScratchFolder;

namespace {

std::string Nested(int levels, std::string_view inner = "1") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += inner;
    for (int i = levels - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
    return text;
}

TEST(JsonNesting, CountsOnlyStructuralBracketsUpToTheLimit) {
    struct Case {
        std::string text;
        bool within;
    };
    const Case cases[] = {
        {"", true},
        {"17", true},
        {Nested(64), true},
        {Nested(65), false},
        {"\"" + std::string(500, '[') + "\"", true},           // brackets inside a string
        {"[\"\\\"" + std::string(500, '[') + "\"]", true},     // an escaped quote does not end the string
        {"[\"\\\\\"" + std::string(100, '[') + "]", false},    // an escaped backslash does
        {std::string(100, ']') + Nested(64), true},            // stray closers do not hide depth
    };
    for (const Case& c : cases) EXPECT_EQ(JsonNesting::Within(c.text), c.within) << c.text.substr(0, 60);
}

// Every reader of outside JSON refuses a text nested past the limit with its own clear error.
TEST(JsonNesting, EveryReaderOfOutsideJsonRefusesATooDeepText) {
    ScratchFolder scratch;
    const std::string deep = Nested(5000);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(scratch / name) << text;
        return scratch / name;
    };
    const auto message = [](const std::function<void()>& read) -> std::string {
        try {
            read();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "accepted";
    };
    Platform::Engine::Engine engine;
    const std::pair<const char*, std::function<void()>> readers[] = {
        {"manifest", [&] { Platform::Packages::PackageManifest::Parse(deep); }},
        {"device profile", [&] { Platform::App::DeviceProfile::LoadFile(write("profile.json", deep)); }},
        {"localisation table", [&] { Platform::Localization::LocalizationManager::LoadTableFromText(deep); }},
        {"scene file",
         [&] {
             Platform::Engine::SceneManager::LoadScene(write("scene.json", "{\"objects\":" + deep + "}"),
                                                       Platform::Engine::LoadSceneMode::Single);
         }},
    };
    for (const auto& [what, read] : readers) {
        EXPECT_NE(message(read).find("nested deeper than 64 levels"), std::string::npos) << what << ": " << message(read);
    }
}

}  // namespace
