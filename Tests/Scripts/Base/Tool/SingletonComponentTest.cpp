#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "Platform/Engine/EngineCore.h"
#include "Scripts/Base/Tool/SingletonComponent.h"

namespace {

using namespace Platform::Engine;

// One type per test, so the per-type statics of one test never leak into another.
class FirstManager : public SingletonComponent<FirstManager> {};
class PlacedManager : public SingletonComponent<PlacedManager> {};
class TwinManager : public SingletonComponent<TwinManager> {};
class QuittingManager : public SingletonComponent<QuittingManager> {};
class DuplicateManager : public SingletonComponent<DuplicateManager> {};
class InactiveManager : public SingletonComponent<InactiveManager> {};
class EngineLessManager : public SingletonComponent<EngineLessManager> {};

// Looks itself up while waking, as a derived class may.
class SelfSeekingManager : public SingletonComponent<SelfSeekingManager> {
public:
    void Awake() override { seenWhileWaking = Instance(); }
    Ref<SelfSeekingManager> seenWhileWaking;
};

// Replaces the base's destruction handler, so destroying it never marks the type as quitting.
class OwnHandlerManager : public SingletonComponent<OwnHandlerManager> {
public:
    void OnDestroy() override {}
};

template <class T>
Ref<T> PlaceInScene(const std::string& name) {
    Ref<GameObject> object = GameObject::Create(name);
    return Ref<T>(&object->AddComponent<T>());
}

class SingletonComponentTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(SingletonComponentTest, CreatesOneKeptObjectNamedAfterTheTypeAndReturnsItFromThenOn) {
    FirstManager::ResetInstance();
    Ref<FirstManager> created = FirstManager::Instance();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->gameObject().Name(), "FirstManager (Singleton)");
    EXPECT_TRUE(created->gameObject().KeptAcrossLoads());

    SceneManager::LoadSceneFromJson({{"objects", nlohmann::json::array()}});
    EXPECT_TRUE(created) << "kept across a single-mode scene load";
    EXPECT_EQ(FirstManager::Instance(), created);

    // Cached: a T placed later is not looked for.
    PlaceInScene<FirstManager>("Later");
    EXPECT_EQ(FirstManager::Instance(), created);
}

TEST_F(SingletonComponentTest, PlacedInstanceIsReturnedWithItsNameAndNotKeptAcrossLoads) {
    PlacedManager::ResetInstance();
    Ref<PlacedManager> placed = PlaceInScene<PlacedManager>("Placed");
    EXPECT_EQ(PlacedManager::Instance(), placed);
    EXPECT_EQ(placed->gameObject().Name(), "Placed");
    EXPECT_FALSE(placed->gameObject().KeptAcrossLoads());
}

TEST_F(SingletonComponentTest, OfTwoPlacedInstancesTheFirstFoundIsReturnedAndNoThirdMade) {
    TwinManager::ResetInstance();
    Ref<TwinManager> first = PlaceInScene<TwinManager>("First");
    PlaceInScene<TwinManager>("Second");
    EXPECT_EQ(TwinManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<TwinManager>().size(), 2u);
}

TEST_F(SingletonComponentTest, InactiveInstanceIsNotFoundSoANewOneIsMade) {
    InactiveManager::ResetInstance();
    Ref<InactiveManager> hidden = PlaceInScene<InactiveManager>("Hidden");
    hidden->gameObject().SetActive(false);
    Ref<InactiveManager> found = InactiveManager::Instance();
    ASSERT_TRUE(found);
    EXPECT_NE(found, hidden);
    EXPECT_EQ(found->gameObject().Name(), "InactiveManager (Singleton)");
}

TEST_F(SingletonComponentTest, AfterTheCachedInstanceIsDestroyedNothingUntilResetInstance) {
    QuittingManager::ResetInstance();
    Ref<QuittingManager> first = QuittingManager::Instance();
    ASSERT_TRUE(first);
    Destroy(first->gameObject());
    EXPECT_TRUE(QuittingManager::Instance()) << "Destroy waits for the end of the frame";
    engine.Step(0.25f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(QuittingManager::Instance());
    EXPECT_EQ(FindObjectsOfType<QuittingManager>().size(), 0u) << "nothing created while quitting";

    QuittingManager::ResetInstance();
    Ref<QuittingManager> second = QuittingManager::Instance();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject().Name(), "QuittingManager (Singleton)");
}

TEST_F(SingletonComponentTest, DestroyingADuplicateMarksTheTypeAsQuittingWhileTheFirstLives) {
    DuplicateManager::ResetInstance();
    Ref<DuplicateManager> first = DuplicateManager::Instance();
    Ref<DuplicateManager> duplicate = PlaceInScene<DuplicateManager>("Duplicate");
    DestroyImmediate(duplicate->gameObject());
    EXPECT_TRUE(first);
    EXPECT_FALSE(DuplicateManager::Instance());
}

TEST_F(SingletonComponentTest, OwnDestructionHandlerLeavesTheTypeUsable) {
    OwnHandlerManager::ResetInstance();
    Ref<OwnHandlerManager> first = OwnHandlerManager::Instance();
    DestroyImmediate(first->gameObject());
    Ref<OwnHandlerManager> fresh = OwnHandlerManager::Instance();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, first);
}

TEST_F(SingletonComponentTest, InstanceCalledWhileWakingFindsTheInstanceBeingMade) {
    SelfSeekingManager::ResetInstance();
    Ref<SelfSeekingManager> created = SelfSeekingManager::Instance();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->seenWhileWaking, created);
    EXPECT_EQ(FindObjectsOfType<SelfSeekingManager>().size(), 1u);
}

TEST(SingletonComponentWithoutEngineTest, ErrorsPassToTheCallerAndReleaseTheLock) {
    EngineLessManager::ResetInstance();
    EXPECT_THROW(EngineLessManager::Instance(), EngineError);
    // A lock left held would block this second caller for good.
    auto other = std::async(std::launch::async, [] {
        try {
            EngineLessManager::Instance();
        } catch (const EngineError&) {
            return true;
        }
        return false;
    });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

}  // namespace
