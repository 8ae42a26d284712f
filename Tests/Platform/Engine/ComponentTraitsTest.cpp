#include "EngineFixture.h"

namespace EngineTests {
namespace {

using nlohmann::json;

std::vector<std::string>& WakeJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Stand-ins for a player component and the extension that needs it beside itself.
class Player : public Component {
public:
    static constexpr bool OnePerObject = true;
    int speed = 1;
    void Awake() override { WakeJournal().push_back("Player.Awake"); }
    void Deserialize(const json& fields, SceneLoadContext&) override { speed = fields.value("speed", 1); }
};

class Extension : public Component {
public:
    using RequiredComponents = RequireComponents<Player>;
    bool playerThereOnWake = false;
    void Awake() override {
        WakeJournal().push_back("Extension.Awake");
        playerThereOnWake = GetComponent<Player>() != nullptr;
    }
};

// Requires a type that itself requires one: the chain is resolved innermost first.
class Controller : public Component {
public:
    using RequiredComponents = RequireComponents<Extension>;
    void Awake() override { WakeJournal().push_back("Controller.Awake"); }
};

class FastPlayer : public Player {};

ENGINE_REGISTER_COMPONENT(Player, "TraitsPlayer");
ENGINE_REGISTER_COMPONENT(Extension, "TraitsExtension");

class ComponentTraitsTest : public EngineTest {
protected:
    void SetUp() override { WakeJournal().clear(); }
};

TEST_F(ComponentTraitsTest, RequiredComponentsAreAddedAndAwakeFirst) {
    auto object = GameObject::Create("Rig");
    Controller& controller = object->AddComponent<Controller>();
    EXPECT_EQ(WakeJournal(), (std::vector<std::string>{"Player.Awake", "Extension.Awake", "Controller.Awake"}));
    EXPECT_TRUE(object->GetComponent<Extension>()->playerThereOnWake);
    EXPECT_EQ(object->Components().back(), &controller);

    // An object that has one already keeps it; by registered name the same rules apply.
    auto second = GameObject::Create("Second");
    Player& own = second->AddComponent<Player>();
    second->AddComponent("TraitsExtension");
    EXPECT_EQ(second->GetComponents<Player>(), std::vector<Player*>{&own});
}

TEST_F(ComponentTraitsTest, ASecondOnePerObjectComponentIsRefusedWithItsLine) {
    auto object = GameObject::Create("Rig");
    object->AddComponent<Player>();
    EXPECT_THROW(object->AddComponent<Player>(), DuplicateComponentError);
    EXPECT_THROW(object->AddComponent("TraitsPlayer"), DuplicateComponentError);
    EXPECT_EQ(object->GetComponents<Player>().size(), 1u);
    auto fast = GameObject::Create("Fast");
    fast->AddComponent<FastPlayer>();
    EXPECT_THROW(fast->AddComponent<Player>(), DuplicateComponentError);  // a derived one counts as one
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Engine] cannot add Player to 'Rig': only one is allowed per object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Engine] cannot add TraitsPlayer to 'Rig'"));
}

TEST_F(ComponentTraitsTest, SceneFilesAddMissingRequirementsAndUseListedOnes) {
    const json scene = json::parse(R"({
      "objects": [
        { "name": "Missing", "components": [ { "type": "TraitsExtension" } ] },
        { "name": "ListedAfter", "components": [ { "type": "TraitsExtension" },
                                                  { "type": "TraitsPlayer", "fields": { "speed": 3 } } ] },
        { "name": "Twice", "components": [ { "type": "TraitsPlayer", "fields": { "speed": 4 } },
                                            { "type": "TraitsPlayer", "fields": { "speed": 5 } } ] }
      ] })");
    SceneManager::LoadSceneFromJson(scene, LoadSceneMode::Single, "Traits");

    auto missing = GameObject::Find("Missing");
    ASSERT_NE(missing->GetComponent<Player>(), nullptr);
    EXPECT_TRUE(missing->GetComponent<Extension>()->playerThereOnWake);

    auto listed = GameObject::Find("ListedAfter");
    ASSERT_EQ(listed->GetComponents<Player>().size(), 1u);  // the listed one, with its fields
    EXPECT_EQ(listed->GetComponent<Player>()->speed, 3);
    EXPECT_TRUE(listed->GetComponent<Extension>()->playerThereOnWake);

    auto twice = GameObject::Find("Twice");
    ASSERT_EQ(twice->GetComponents<Player>().size(), 1u);
    EXPECT_EQ(twice->GetComponent<Player>()->speed, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Engine] cannot add TraitsPlayer to 'Twice': only one is allowed"));

    // Every player woke before the extension beside it.
    EXPECT_EQ(WakeJournal(), (std::vector<std::string>{"Player.Awake", "Extension.Awake", "Player.Awake",
                                                       "Extension.Awake", "Player.Awake"}));
}

class Part : public Component {};

// Requires a type an object may hold several of.
class PartUser : public Component {
public:
    using RequiredComponents = RequireComponents<Part>;
};

TEST_F(ComponentTraitsTest, ARequiredComponentStaysWhileItsDependentDoes) {
    auto rig = GameObject::Create("Rig");
    Ref<Extension> extension(&rig->AddComponent<Extension>());
    Ref<Player> player(rig->GetComponent<Player>());

    DestroyImmediate(player);
    Destroy(player);
    StepFrames(1);
    EXPECT_TRUE(player && extension);  // refused both ways, both in place
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Engine] cannot destroy Player on 'Rig': Extension requires it"));

    // The dependent first (in one frame), then what it required: both go.
    Destroy(extension);
    Destroy(player);
    StepFrames(1);
    EXPECT_FALSE(extension);
    EXPECT_FALSE(player);

    // A chain: the middle link is refused as long as its own dependent stays.
    auto chain = GameObject::Create("Chain");
    chain->AddComponent<Controller>();
    DestroyImmediate(chain->GetComponent<Extension>());
    EXPECT_NE(chain->GetComponent<Extension>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot destroy Extension on 'Chain': Controller requires it"));

    // With another of the required type beside it, one may go; the last may not.
    auto parts = GameObject::Create("Parts");
    parts->AddComponent<PartUser>();
    Ref<Part> second(&parts->AddComponent<Part>());
    DestroyImmediate(parts->GetComponent<Part>());
    EXPECT_EQ(parts->GetComponents<Part>(), std::vector<Part*>{second.Get()});
    DestroyImmediate(second);
    EXPECT_TRUE(second);

    // The whole object goes with everything on it.
    DestroyImmediate(chain);
    Destroy(parts);
    StepFrames(1);
    EXPECT_FALSE(chain);
    EXPECT_FALSE(parts);
}

TEST_F(ComponentTraitsTest, ComponentsInChildrenComeInHierarchyOrder) {
    auto root = GameObject::Create("Root");
    auto a = GameObject::Create("A");
    auto a1 = GameObject::Create("A1");
    auto b = GameObject::Create("B");
    a->SetParent(root);
    a1->SetParent(a);
    b->SetParent(root);
    Part& rootPart = root->AddComponent<Part>();
    Part& b1 = b->AddComponent<Part>();
    Part& b2 = b->AddComponent<Part>();
    Part& a1Part = a1->AddComponent<Part>();
    Part& aPart = a->AddComponent<Part>();

    EXPECT_EQ(root->GetComponentsInChildren<Part>(), (std::vector<Part*>{&rootPart, &aPart, &a1Part, &b1, &b2}));
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Part>(), (std::vector<Part*>{&rootPart, &b1, &b2}));
    EXPECT_EQ(root->GetComponentsInChildren<Part>(true).size(), 5u);
    EXPECT_TRUE(a->GetComponentsInChildren<Part>().empty());

    DestroyImmediate(b, true);  // the asset flag changes nothing here
    EXPECT_FALSE(b);
    EXPECT_EQ(root->GetComponentsInChildren<Part>(true).size(), 3u);
}

}  // namespace
}  // namespace EngineTests
