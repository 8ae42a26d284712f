/*
 * Drives PackageManager and its packages the way an app would: create a package, initialize it in
 * a play mode, request the version, then load files or scenes. Asynchronous operations progress
 * while the test pumps the main thread through Await or steps an engine, so a state read right
 * after a call is the state before any pumping. Packages are built into a scratch folder or served
 * straight from a source tree, and the tests check that no HTTP transfer is active. The registry
 * is static and shared by the tests, which is why the fixture resets it around each one.
 */
#include <gtest/gtest.h>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/EditorSimulateBuild.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageManager.h"
#include "Tests/Platform/Packages/PackageFixtures.h"
#include "Tests/Support/MainThreadPump.h"

namespace {

using namespace Platform::Packages;
using namespace PackageTests;
using Platform::Engine::OperationStatus;

// Pumps until the operation is done, for at most ten seconds. False means either failed or timed
// out, so tests that expect a failure also look at the error text or the status.
template <class Op>
bool Await(const std::shared_ptr<Op>& op) {
    return TestSupport::PumpUntil([&] { return op->IsDone(); }, std::chrono::seconds(10)) && op->Succeeded();
}

class PackageManagerTest : public ::testing::Test {
protected:
    // Reset comes first because an Initialize on a manager that is already initialized merely logs
    // a warning and would keep packages of an earlier test. The registered editor sources are
    // static as well and are cleared separately.
    void SetUp() override {
        PackageManager::Reset();
        EditorSimulateBuild::ClearSources();
        PackageManager::Initialize();
    }
    void TearDown() override {
        PackageManager::Reset();
        EditorSimulateBuild::ClearSources();
    }

    TestSupport::ScratchFolder temp{"packages-test"};
    Build::PackageKeyPair keys = Build::PackageKeys::Generate();
};

TEST_F(PackageManagerTest, RegistryOfNamedPackagesWithADefault) {
    Platform::Engine::LogCapture log;
    // SetUp has already initialized the manager, so this second call is the repeated one; the
    // capture has to exist before it to see the warning.
    PackageManager::Initialize();
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Warning, "already initialized"));

    auto base = PackageManager::CreatePackage("BasePackage");
    EXPECT_EQ(PackageManager::GetPackage("BasePackage"), base);
    EXPECT_EQ(PackageManager::GetPackage("HotfixPackage"), nullptr);
    EXPECT_THROW(PackageManager::CreatePackage("BasePackage"), PackageError);
    EXPECT_THROW(PackageManager::CreatePackage("../Base"), PackageError);
    // Creating a package does not make it the default, even when it is the only one.
    EXPECT_EQ(PackageManager::DefaultPackage(), nullptr);
    PackageManager::SetDefaultPackage(base);
    EXPECT_EQ(PackageManager::DefaultPackage(), base);
    EXPECT_EQ(base->InitializeStatus(), OperationStatus::None);

    PackageManager::Reset();
    EXPECT_THROW(PackageManager::CreatePackage("BasePackage"), PackageError) << "not initialized";
}

TEST_F(PackageManagerTest, OfflineModeServesTheBuiltInFolderWithoutTheNetwork) {
    BuildPackage("BasePackage", "1", {{"Assets/a.txt", "alpha"}, {"Assets/b.txt", "bravo"}}, temp.Path(),
                 temp / "builtin", keys.secretKey);
    auto package = PackageManager::CreatePackage("BasePackage");
    ASSERT_TRUE(Await(package->InitializeAsync(OfflineParameters{temp / "builtin"})));
    EXPECT_EQ(package->PlayMode(), ResourcePlayMode::OfflinePlayMode);

    auto version = package->RequestPackageVersionAsync();
    // Checked before any pumping, so a transfer started by the request itself would show here, and
    // again after the update further down.
    EXPECT_EQ(Platform::Net::HttpTransfer::ActiveCount(), 0u);
    ASSERT_TRUE(Await(version));
    EXPECT_EQ(version->PackageVersion(), "1");
    EXPECT_TRUE(Await(package->UpdatePackageManifestAsync("1")));
    // The built-in folder holds version 1 alone. Asking for 2 fails with a message naming the
    // version that is there, and nothing is downloaded to make up for it.
    auto other = package->UpdatePackageManifestAsync("2");
    EXPECT_FALSE(Await(other));
    EXPECT_NE(other->Error().find("holds only version \"1\""), std::string::npos) << other->Error();
    EXPECT_EQ(package->CreateResourceDownloader(10, 3)->TotalDownloadCount(), 0);
    EXPECT_EQ(Platform::Net::HttpTransfer::ActiveCount(), 0u);

    auto handle = package->LoadRawFileSync("Assets/b.txt");
    ASSERT_TRUE(handle.IsValid()) << handle.LastError();
    EXPECT_EQ(handle.GetRawFileText(), "bravo");
    EXPECT_EQ(package->OpenHandleCount(), 1);
    // Release gives the count back at once, 1 to 0, and the handle is unusable from then on:
    // reading through it throws.
    handle.Release();
    EXPECT_EQ(package->OpenHandleCount(), 0);
    EXPECT_THROW(handle.GetRawFileData(), PackageError);

    // A missing asset is not an exception at load time. The caller gets an invalid handle carrying
    // the reason, and only reading data from it throws.
    auto missing = package->LoadRawFileSync("Assets/zulu.txt");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.Status(), OperationStatus::Failed);
    EXPECT_NE(missing.LastError().find("no asset \"Assets/zulu.txt\""), std::string::npos);
    EXPECT_THROW(missing.GetRawFileData(), PackageError);
}

TEST_F(PackageManagerTest, EditorSimulationServesTheSourceTreeWithoutABuild) {
    WriteSourceTree(temp / "sources", {{"Assets/Res/Config/Cfg.txt", "k=v"}});
    // The source has to be registered before SimulateBuild, which finds it by package name; its
    // result is passed on as the initialization parameter.
    EditorSimulateBuild::RegisterSource("BasePackage", temp / "sources");
    auto package = PackageManager::CreatePackage("BasePackage");
    ASSERT_TRUE(Await(package->InitializeAsync(EditorSimulateParameters{EditorSimulateBuild::SimulateBuild("BasePackage")})));

    auto version = package->RequestPackageVersionAsync();
    ASSERT_TRUE(Await(version));
    EXPECT_EQ(version->PackageVersion(), ResourcePackage::SimulatedVersion);
    EXPECT_TRUE(Await(package->UpdatePackageManifestAsync(version->PackageVersion())));
    EXPECT_EQ(package->CreateResourceDownloader(10, 3)->TotalDownloadCount(), 0);
    EXPECT_EQ(package->LoadRawFileSync("Assets/Res/Config/Cfg.txt").GetRawFileText(), "k=v");
    EXPECT_FALSE(package->LoadRawFileSync("Assets/Res/Config/Other.txt").IsValid());
    EXPECT_EQ(Platform::Net::HttpTransfer::ActiveCount(), 0u);
}

TEST_F(PackageManagerTest, InitializationJoinsOneInFlightAndCanBeRetriedAfterAFailure) {
    auto package = PackageManager::CreatePackage("BasePackage");
    // The built-in folder does not exist yet, so this first attempt is bound to fail.
    auto first = package->InitializeAsync(OfflineParameters{temp / "builtin"});
    // The same operation comes back although the parameters differ: while one initialization is
    // running, the folder of a second call is ignored.
    EXPECT_EQ(package->InitializeAsync(OfflineParameters{temp / "elsewhere"}), first) << "joins the one in flight";
    EXPECT_EQ(package->InitializeStatus(), OperationStatus::Running);
    EXPECT_FALSE(Await(first));
    EXPECT_EQ(package->InitializeStatus(), OperationStatus::Failed);
    EXPECT_NE(first->Error().find("no built-in package"), std::string::npos) << first->Error();
    // Loading from a package that failed to initialize gives an invalid handle too, not an
    // exception.
    EXPECT_FALSE(package->LoadRawFileSync("Assets/a.txt").IsValid());

    BuildPackage("BasePackage", "1", {{"Assets/a.txt", "alpha"}}, temp.Path(), temp / "builtin", keys.secretKey);
    // Once the first attempt has failed there is nothing left to join, so a new operation starts
    // and finds the folder built in between.
    auto second = package->InitializeAsync(OfflineParameters{temp / "builtin"});
    EXPECT_NE(second, first);
    ASSERT_TRUE(Await(second));
    EXPECT_EQ(package->GetPackageVersion(), "1");

    Platform::Engine::LogCapture log;
    // After a success the call succeeds again without using its parameters: "nowhere" does not
    // exist and the mode stays offline.
    EXPECT_TRUE(Await(package->InitializeAsync(EditorSimulateParameters{temp / "nowhere"})));
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Warning, "already initialized"));
    EXPECT_EQ(package->PlayMode(), ResourcePlayMode::OfflinePlayMode) << "a repeated initialisation changes nothing";
}

TEST_F(PackageManagerTest, SceneLoadsInstantiateThroughTheEngineAndReportErrors) {
    const std::string scene = R"({"objects":[{"id":1,"name":"FromPackage","components":[]}]})";
    // The broken scene is packed without complaint, since the builder does not parse scene
    // content; the error appears when it is loaded.
    BuildPackage("BasePackage", "1", {{"Assets/Scenes/AppScene.scene", scene}, {"Assets/Scenes/Broken.scene", "{"}},
                 temp.Path(), temp / "builtin", keys.secretKey);
    Platform::Engine::Engine engine;
    auto package = PackageManager::CreatePackage("BasePackage");
    ASSERT_TRUE(Await(package->InitializeAsync(OfflineParameters{temp / "builtin"})));

    std::vector<SceneLoadResult> results;
    auto record = [&](const SceneLoadResult& result) { results.push_back(result); };
    auto loaded = package->LoadSceneAsync("Assets/Scenes/AppScene.scene", Platform::Engine::LoadSceneMode::Single, record);
    package->LoadSceneAsync("Assets/Scenes/Missing.scene", Platform::Engine::LoadSceneMode::Single, record);
    package->LoadSceneAsync("Assets/Scenes/Broken.scene", Platform::Engine::LoadSceneMode::Single, record);
    // One step has to be enough for all three callbacks, as nothing is pumped afterwards. The
    // results are expected in the order of the requests.
    engine.Step(0.25f);

    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].success) << results[0].lastError;
    EXPECT_TRUE(loaded->Succeeded());
    // Looked up after the other two loads have failed, so a failed Single load must leave the
    // scene that is already there alone.
    EXPECT_TRUE(Platform::Engine::GameObject::Find("FromPackage"));
    EXPECT_FALSE(results[1].success);
    EXPECT_NE(results[1].lastError.find("no asset"), std::string::npos) << results[1].lastError;
    EXPECT_FALSE(results[2].success);
    EXPECT_NE(results[2].lastError.find("not valid JSON"), std::string::npos) << results[2].lastError;
    EXPECT_EQ(package->OpenHandleCount(), 0) << "scene loads release their handles";
}

}  // namespace
