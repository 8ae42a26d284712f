#pragma once
// A throw-away application environment for one test: a fresh folder with the
// persistent data, shipped-files, cache and resources folders, a device profile
// pointing at them (with the chosen decimal separator) and the engine's
// resources root. Everything is put back and removed on destruction, so tests
// can run in parallel.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform/App/Application.h"
#include "Platform/Engine/Resources.h"
#include "Tests/Support/ScratchFolder.h"

class FoundationTestApp {
public:
    explicit FoundationTestApp(char decimalSeparator = '.') {
        profile_ = Platform::App::DeviceProfile::Defaults();
        profile_.persistentDataPath = root_ / "PersistentData";
        profile_.streamingAssetsPath = root_ / "StreamingAssets";
        profile_.temporaryCachePath = root_ / "TemporaryCache";
        profile_.resourcesPath = root_ / "Resources";
        profile_.productName = "FoundationTest";
        profile_.decimalSeparator = decimalSeparator;
        for (const auto& folder : {profile_.persistentDataPath, profile_.streamingAssetsPath,
                                   profile_.temporaryCachePath, profile_.resourcesPath}) {
            std::filesystem::create_directories(folder);
        }
        Platform::App::Application::SetProfile(profile_);
        Platform::Engine::Resources::SetRoot(profile_.resourcesPath);
    }

    ~FoundationTestApp() {
        Platform::App::Application::ResetProfile();
        Platform::Engine::Resources::SetRoot({});
    }

    FoundationTestApp(const FoundationTestApp&) = delete;
    FoundationTestApp& operator=(const FoundationTestApp&) = delete;

    const Platform::App::DeviceProfile& Profile() const { return profile_; }

    void SetDecimalSeparator(char separator) {
        profile_.decimalSeparator = separator;
        Platform::App::Application::SetProfile(profile_);
    }

    // Writes a resource file, e.g. WriteResource("Res/Config/Cfg.txt", "...").
    void WriteResource(std::string_view relativeFile, std::string_view content) const {
        const std::filesystem::path file = profile_.resourcesPath / relativeFile;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }

    void WriteConfig(std::string_view text) const { WriteResource("Res/Config/Cfg.txt", text); }
    void WriteBuildSettings(const nlohmann::json& settings) const {
        WriteResource("BuildSettings.json", settings.dump());
    }

private:
    TestSupport::ScratchFolder root_{"foundation-test"};
    Platform::App::DeviceProfile profile_;
};
