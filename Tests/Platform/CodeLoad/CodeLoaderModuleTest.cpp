#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/CodeLoad/CodeLoader.h"
#include "Platform/Engine/EngineCore.h"

using namespace Platform::CodeLoad;
using namespace Platform::Engine;

namespace {

std::vector<std::uint8_t> SampleModuleBytes() {
    std::ifstream in(TEST_MODULE_SAMPLECOMPONENTS, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(bytes.empty()) << TEST_MODULE_SAMPLECOMPONENTS;
    return bytes;
}

// The descriptors of this process's memory files named `name`.
std::vector<int> MemoryFilesNamed(const std::string& name) {
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(entry.path(), ec).string();
        if (!ec && target.starts_with("/memfd:" + name)) found.push_back(std::stoi(entry.path().filename().string()));
    }
    return found;
}

const nlohmann::json GameScene = {
    {"name", "AppScene"},
    {"objects",
     {{{"id", 1},
       {"name", "GameRoot"},
       {"components",
        {{{"type", "SampleGame.GameEntry"}, {"id", 10}, {"fields", {{"greeting", "hello"}}}},
         {{"type", "SampleGame.Spinner"}, {"id", 11}, {"fields", {{"speed", 3}}}}}}}}},
};

}  // namespace

TEST(CodeLoaderModule, ModuleLoadedFromBytesRegistersItsComponentTypesOnce) {
    const bool firstLoadInThisProcess = CodeLoader::Modules().empty();
    if (firstLoadInThisProcess) {
        EXPECT_FALSE(TypeRegistry::Contains("SampleGame.GameEntry"));
    }

    LogCapture log;
    const LoadedModule module = CodeLoader::LoadModule(SampleModuleBytes(), "GameLogic.dll");
    EXPECT_EQ(module.name, "GameLogic.dll");
    EXPECT_NE(module.handle, nullptr);
    EXPECT_TRUE(TypeRegistry::Contains("SampleGame.GameEntry"));
    EXPECT_TRUE(TypeRegistry::Contains("SampleGame.Spinner"));

    // The same bytes again: the loaded module, not a second copy registering its types anew.
    const LoadedModule again = CodeLoader::LoadModule(SampleModuleBytes(), "GameLogic.dll");
    EXPECT_EQ(again.handle, module.handle);
    EXPECT_EQ(CodeLoader::Modules().size(), 1u);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "SampleGame"));
}

TEST(CodeLoaderModule, TheModulesMemoryFileIsSealedAgainstLaterWrites) {
    CodeLoader::LoadModule(SampleModuleBytes(), "GameLogic.dll");
    const auto files = MemoryFilesNamed("GameLogic.dll");
    ASSERT_FALSE(files.empty());
    for (int fd : files) {
        const int seals = ::fcntl(fd, F_GET_SEALS);
        EXPECT_EQ(seals & (F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL),
                  F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL);
        EXPECT_LT(::pwrite(fd, "x", 1, 0), 0) << "a write after loading must fail";
    }
}

TEST(CodeLoaderModule, SceneNamingAModuleTypeInstantiatesIt) {
    CodeLoader::LoadModule(SampleModuleBytes(), "GameLogic.dll");
    Engine engine;
    LogCapture log;

    const auto objects = SceneManager::LoadSceneFromJson(GameScene);
    ASSERT_EQ(objects.size(), 1u);
    const auto components = objects[0]->Components();
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0]->TypeName(), "SampleGame.GameEntry");
    EXPECT_EQ(components[1]->TypeName(), "SampleGame.Spinner");
    // The module's hooks ran with the scene's fields, and its lines reach this process's one log.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[SampleGame.GameEntry] awake on GameRoot: hello"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[SampleGame.Spinner] speed 3"));

    engine.Step(0.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[SampleGame.GameEntry] started"));
}
