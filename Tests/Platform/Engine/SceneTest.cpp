/*
 * Checks how scene JSON becomes live objects and how component types are found by name. The tests
 * hand JSON to SceneManager, which looks up the component types by their registered names, fills
 * Linkers through Deserialize and then runs their hooks. Linker writes those hooks into one
 * journal shared by the whole process, so the tests compare its contents to prove the order of
 * events and clear it when earlier entries would get in the way. Later tests cover unloading,
 * refused scenes, scene files and registration itself.
 */
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "Tests/Support/ScratchFolder.h"

namespace EngineTests {
namespace {

using Journal = std::vector<std::string>;
using nlohmann::json;

// Made on the first call and kept until the process ends. Linkers hold copies of this pointer, so
// empty the journal with clear(): assigning a new vector would leave living Linkers writing to the
// old one.
std::shared_ptr<Journal>& SceneJournal() {
    static auto journal = std::make_shared<Journal>();
    return journal;
}

// A scene component that records its hooks under its object's name and holds references set from the file.
class Linker : public Recorder {
public:
    int number = 0;
    Ref<GameObject> target;
    Ref<Linker> peer;
    int numberSeenInAwake = -1;
    bool peerSeenInAwake = false;

    // Runs before Awake, so the journal and tag set here are in place when Recorder::Awake writes
    // its entry. A missing target or peer is passed on as a null json. The component on Off has no
    // fields at all and still loads.
    void Deserialize(const json& fields, SceneLoadContext& context) override {
        journal = SceneJournal();
        tag = gameObject().Name();
        number = fields.value("number", 0);
        target = context.Object(fields.value("target", json()));
        peer = context.Component<Linker>(fields.value("peer", json()));
    }
    void Awake() override {
        Recorder::Awake();
        // Copies the state at this moment: reading number after the load could not tell whether it
        // was set before or after Awake.
        numberSeenInAwake = number;
        peerSeenInAwake = static_cast<bool>(peer);
    }
};

ENGINE_REGISTER_COMPONENT(Linker, "TestLinker");

class Ticker : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override { SceneJournal()->clear(); }
};

// Component 10 points forward to 11, and 11 points back through the text "10", so the references
// form a cycle. Child also targets object 3, which is listed after it. Several tests count on
// exactly three objects with the last one inactive.
const json kScene = json::parse(R"({
  "name": "Start",
  "objects": [
    { "id": 1, "name": "Root",
      "components": [ { "type": "TestLinker", "id": 10, "fields": { "number": 7, "target": 2, "peer": 11 } } ] },
    { "id": 2, "name": "Child", "parent": 1, "tag": "MainCamera",
      "components": [ { "type": "TestLinker", "id": 11, "fields": { "peer": "10", "target": 3 } } ] },
    { "id": 3, "name": "Off", "active": false,
      "components": [ { "type": "TestLinker" } ] }
  ]
})");

TEST_F(SceneTest, LoadsObjectsResolvesReferencesAndWakesAllBeforeEnabling) {
    auto objects = SceneManager::LoadSceneFromJson(kScene);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
    // Off wakes although it is inactive, but gets no OnEnable.
    EXPECT_EQ(*SceneJournal(),
              (Journal{"Root.Awake", "Child.Awake", "Off.Awake", "Root.OnEnable", "Child.OnEnable"}));

    Linker* root = objects[0]->GetComponent<Linker>();
    Linker* child = objects[1]->GetComponent<Linker>();
    EXPECT_EQ(objects[1]->Parent(), objects[0].Get());
    EXPECT_EQ(objects[1]->Tag(), "MainCamera");
    EXPECT_FALSE(objects[2]->ActiveSelf());
    EXPECT_EQ(root->target, objects[1]);
    EXPECT_EQ(root->peer, Ref<Linker>(child));
    EXPECT_EQ(child->peer, Ref<Linker>(root)) << "a text id names the same component";
    EXPECT_EQ(child->target, objects[2]);
    EXPECT_EQ(root->numberSeenInAwake, 7) << "fields are set before Awake";
    EXPECT_TRUE(root->peerSeenInAwake);

    SceneJournal()->clear();
    engine.Step(0.25f);
    // Hooks run phase by phase across the objects: both Starts come before the first Update, and
    // both Updates before the first LateUpdate.
    EXPECT_EQ(*SceneJournal(), (Journal{"Root.Start", "Child.Start", "Root.Update", "Child.Update",
                                        "Root.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(SceneTest, AnUnresolvableReferenceIsAbsentWithAnErrorLine) {
    SceneManager::LoadSceneFromJson(json::parse(R"({ "objects": [
        { "id": "a", "name": "A", "components": [ { "type": "TestLinker", "fields": { "target": 99, "peer": "a" } } ] }
    ] })"));
    Linker* linker = GameObject::Find("A")->GetComponent<Linker>();
    EXPECT_FALSE(linker->target);
    EXPECT_EQ(linker->peer, Ref<Linker>(linker)) << "an object id finds that object's component of the type";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no object or component with id 99"));
}

TEST_F(SceneTest, SingleModeReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    Ref<GameObject> kept = GameObject::Create("Kept");
    Ref<GameObject> keptChild = GameObject::Create("KeptChild");
    keptChild->SetParent(kept);
    DontDestroyOnLoad(*keptChild);  // marks the whole hierarchy
    Ticker& keptTicker = kept->AddComponent<Ticker>();
    Ref<GameObject> loose = GameObject::Create("Loose");
    Recorder& looseRecorder = loose->AddComponent<Recorder>();
    // The load below destroys the recorder, so this copy of the pointer keeps its journal readable
    // afterwards.
    auto looseJournal = looseRecorder.journal;
    // Drops what was recorded while the component was added, leaving only the unload to compare.
    looseJournal->clear();

    SceneManager::LoadSceneFromJson(kScene);
    EXPECT_FALSE(loose);
    EXPECT_EQ(*looseJournal, (Journal{"r.OnDisable", "r.OnDestroy"})) << "unloaded at once";
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_TRUE(kept->KeptAcrossLoads());

    SceneManager::LoadSceneFromJson(kScene);  // again: the first copy goes
    EXPECT_EQ(FindObjectsOfType<Linker>().size(), 2u) << "Root and Child of the second load (Off is inactive)";
    EXPECT_EQ(FindObjectOfType<Ticker>(), Ref<Ticker>(keptTicker));

    SceneManager::LoadSceneFromJson(kScene, LoadSceneMode::Additive);
    // Two active Linkers from the copy already loaded and two from the added one; the inactive Off
    // of each copy is not counted.
    EXPECT_EQ(FindObjectsOfType<Linker>().size(), 4u);
    engine.Step(0.25f);
    EXPECT_EQ(keptTicker.updates, 1);
}

TEST_F(SceneTest, AMalformedSceneIsRejectedBeforeAnythingChanges) {
    // Each text is valid JSON, so the exception comes from the loader and not from the parser.
    // Objects and components share one id space, hence the refusal of id 1 on both. In the case
    // with five objects, 4 hangs from the cycle of 1 and 2 without being part of it: a walk up
    // from 4 never comes back to 4, so a check that only looks for its starting point would not
    // end.
    const char* cases[] = {
        R"([])",
        R"({ "objects": {} })",
        R"({ "objects": [ { "components": [ { "type": "NoSuchType" } ] } ] })",
        R"({ "objects": [ { "components": [ { "fields": {} } ] } ] })",
        R"({ "objects": [ { "id": 1 }, { "id": 1 } ] })",
        R"({ "objects": [ { "id": 1, "components": [ { "type": "TestLinker", "id": 1 } ] } ] })",
        R"({ "objects": [ { "id": 1, "parent": 2 } ] })",
        R"({ "objects": [ { "id": 1, "parent": 2 }, { "id": 2, "parent": 1 } ] })",
        R"({ "objects": [ { "id": 1, "parent": 1 } ] })",
        R"({ "objects": [ { "id": 0 }, { "id": 3, "parent": 0 }, { "id": 4, "parent": 1 },
                          { "id": 1, "parent": 2 }, { "id": 2, "parent": 1 } ] })",
        R"({ "objects": [ { "name": "x", "active": "yes" } ] })",
        R"({ "objects": [ { "id": 1.5 } ] })",
    };
    Ref<GameObject> sentinel = GameObject::Create("Sentinel");
    for (const char* text : cases) {
        // Single mode is the default, so a load that went through would destroy the sentinel.
        EXPECT_THROW(SceneManager::LoadSceneFromJson(json::parse(text)), SceneLoadError) << text;
        EXPECT_TRUE(sentinel) << text;
    }
    // One case holds a TestLinker, so an empty journal also shows that no component woke before
    // the refusal.
    EXPECT_TRUE(SceneJournal()->empty());
}

TEST_F(SceneTest, LoadsAFileAndNamesTheSceneAfterItWhenTheFileDoesNot) {
    TestSupport::ScratchFolder folder{"engine-scene"};
    json unnamed = kScene;
    unnamed.erase("name");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadScene opens the file.
    std::ofstream(folder / "AppScene.json") << unnamed.dump();

    EXPECT_EQ(SceneManager::LoadScene(folder / "AppScene.json").size(), 3u);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "AppScene");
    EXPECT_THROW(SceneManager::LoadScene(folder / "Missing.json"), SceneLoadError);
    std::ofstream(folder / "Broken.json") << "{ not json";
    EXPECT_THROW(SceneManager::LoadScene(folder / "Broken.json"), SceneLoadError);
}

TEST_F(SceneTest, TheRegistryCreatesRegisteredTypesByName) {
    EXPECT_TRUE(TypeRegistry::Contains("TestLinker")) << "registered by the macro at load time";

    const std::uint64_t token = TypeRegistry::RegisterComponent<Ticker>("TestTicker");
    Ref<GameObject> object = GameObject::Create("o");
    Component& made = object->AddComponent("TestTicker");
    EXPECT_EQ(made.TypeName(), "TestTicker");
    engine.Step(0.25f);
    EXPECT_EQ(dynamic_cast<Ticker&>(made).updates, 1) << "the registry knows which hooks the type has";

    // The token ties the removal to the registration made above.
    EXPECT_TRUE(TypeRegistry::Unregister("TestTicker", token));
    EXPECT_FALSE(TypeRegistry::Contains("TestTicker"));
    EXPECT_THROW(object->AddComponent("TestTicker"), UnknownComponentTypeError);
    EXPECT_THROW(TypeRegistry::Create("TestTicker", *object), UnknownComponentTypeError);

    {
        ComponentRegistration<Ticker> scoped("ScopedTicker");
        EXPECT_TRUE(TypeRegistry::Contains("ScopedTicker"));
        // Takes over the name while scoped is still alive, so the destructor at the end of the
        // block meets an entry that is not its own.
        TypeRegistry::RegisterComponent<Host>("ScopedTicker");  // replaced by someone else
    }
    EXPECT_TRUE(TypeRegistry::Contains("ScopedTicker")) << "a registration only removes its own entry";
    EXPECT_TRUE(TypeRegistry::Unregister("ScopedTicker"));
}

}  // namespace
}  // namespace EngineTests
