// The road the game code takes at start: the game module and the game scene come
// out of a (built-in) resource package; the module is loaded from its bytes and
// the scene, loaded from the same package, instantiates the module's types.

#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/CodeLoad/CodeLoader.h"
#include "Platform/Engine/EngineCore.h"
#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/PackageManager.h"
#include "Tests/Support/ScratchFolder.h"

using namespace Platform::Engine;
using namespace Platform::Packages;
namespace fs = std::filesystem;
using TestSupport::ScratchFolder;

namespace {

// Drives asynchronous work by stepping frames until the condition holds, for at most 200 frames of
// 1/64 s, or 3.125 s of game time. The condition is tested before each step, so work that is
// already finished costs no frame, and once more at the end, so success in the last frame still
// counts.
template <class Done>
bool StepUntil(Engine& engine, Done done) {
    for (int frame = 0; frame < 200 && !done(); ++frame) engine.Step(1.0f / 64);
    return done();
}

constexpr const char* ModuleLocation = "Assets/Res/HotfixCodeData/Hotfix/Android/GameLogic.dll.bytes";
constexpr const char* SceneLocation = "Assets/Scenes/AppScene.scene";

}  // namespace

TEST(PackagedModule, SceneFromAPackageInstantiatesATypeThatAModuleFromThePackageRegistered) {
    ScratchFolder scratch{"codeload"};
    const fs::path source = scratch.Path() / "source";
    // The compiled module is stored as an ordinary package file. Its bytes have to pass through
    // the text helpers unchanged for the later load to work.
    ScratchFolder::WriteText(source / ModuleLocation, ScratchFolder::ReadText(TEST_MODULE_SAMPLECOMPONENTS));
    const nlohmann::json scene = {
        {"objects",
         {{{"id", 1},
           {"name", "GameRoot"},
           {"components", {{{"type", "SampleGame.GameEntry"}, {"fields", {{"greeting", "from the package"}}}}}}}}}};
    ScratchFolder::WriteText(source / SceneLocation, scene.dump());
    const auto keys = Build::PackageKeys::Generate();
    const fs::path builtin = scratch.Path() / "builtin";
    Build::PackageBuilder::Build({"BasePackage", "1.0.0", source, builtin, keys.secretKey});

    Engine engine;
    LogCapture log;
    // The package manager is static, so anything an earlier test left in it is dropped before it
    // is initialized.
    PackageManager::Reset();
    PackageManager::Initialize();
    const auto package = PackageManager::CreatePackage("BasePackage");
    const auto initialization = package->InitializeAsync(OfflineParameters{builtin});
    // Each stage needs the result of the one before: initialization, then the version, then the
    // manifest of that version. The checks are fatal because continuing after a failed stage would
    // tell nothing.
    ASSERT_TRUE(StepUntil(engine, [&] { return initialization->IsDone(); }));
    ASSERT_TRUE(initialization->Succeeded()) << initialization->Error();
    const auto version = package->RequestPackageVersionAsync();
    ASSERT_TRUE(StepUntil(engine, [&] { return version->IsDone(); }));
    const auto update = package->UpdatePackageManifestAsync(version->PackageVersion());
    ASSERT_TRUE(StepUntil(engine, [&] { return update->IsDone(); }));
    ASSERT_TRUE(update->Succeeded()) << update->Error();

    {
        // The handle lives in its own block and is gone before the scene loads, so the module's
        // types must remain usable without it.
        RawFileHandle module = package->LoadRawFileSync(ModuleLocation);
        ASSERT_TRUE(module.IsValid()) << module.LastError();
        // This has to come before the scene load: the scene refers to SampleGame.GameEntry by
        // name, and the module is what registers that name.
        Platform::CodeLoad::CodeLoader::LoadModule(module.GetRawFileData(), "GameLogic.dll");
    }

    // Empty until the callback runs, so has_value doubles as the completion signal for StepUntil.
    std::optional<SceneLoadResult> loaded;
    package->LoadSceneAsync(SceneLocation, LoadSceneMode::Single,
                            [&](const SceneLoadResult& result) { loaded = result; });
    ASSERT_TRUE(StepUntil(engine, [&] { return loaded.has_value(); }));
    ASSERT_TRUE(loaded->success) << loaded->lastError;

    const auto root = GameObject::Find("GameRoot");
    ASSERT_TRUE(root);
    const auto components = root->Components();
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0]->TypeName(), "SampleGame.GameEntry");
    // The greeting from the scene file appears in the awake message, which shows that the fields
    // were applied before the component woke.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[SampleGame.GameEntry] awake on GameRoot: from the package"));
    PackageManager::Reset();
}
