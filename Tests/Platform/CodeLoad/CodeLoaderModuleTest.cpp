#include <gtest/gtest.h>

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
