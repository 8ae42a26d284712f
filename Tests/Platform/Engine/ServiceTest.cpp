#include "EngineFixture.h"

namespace EngineTests {
namespace {

// A pool that components borrow from and give back to, as render passes do with command buffers.
struct Pool {
    explicit Pool(Engine& owner) : engine(owner) {
        stage = engine.AddFrameStage(FrameStage::Render, [this] { ++renders; });
    }
    ~Pool() {
        engine.RemoveFrameStage(stage);
        if (journal) journal->push_back("Pool destroyed with " + std::to_string(outstanding) + " out");
    }
    Engine& engine;
    std::uint64_t stage;
    int renders = 0;
    int outstanding = 0;
    std::shared_ptr<std::vector<std::string>> journal;
};

struct Counter {
    int value = 0;
};

class Borrower : public Component {
public:
    std::shared_ptr<std::vector<std::string>> journal;
    void Awake() override { ++Engine::Current().Service<Pool>().outstanding; }
    void OnDestroy() override {
        auto& pool = Engine::Current().Service<Pool>();
        --pool.outstanding;
        journal->push_back("returned, " + std::to_string(pool.outstanding) + " out");
    }
};

TEST(ServiceTest, OnePerEngineMadeOnFirstUseWithItsOwnFrameStage) {
    auto journal = std::make_shared<std::vector<std::string>>();
    {
        Engine engine;
        EXPECT_EQ(engine.FindService<Pool>(), nullptr);
        Pool& pool = engine.Service<Pool>();
        pool.journal = journal;
        EXPECT_EQ(&engine.Service<Pool>(), &pool);
        engine.Service<Counter>().value = 3;  // default-constructible services too
        EXPECT_EQ(engine.FindService<Counter>()->value, 3);
        engine.Step(0.5f);
        engine.Step(0.5f);
        EXPECT_EQ(pool.renders, 2);

        for (int i = 0; i < 2; ++i) {
            auto object = GameObject::Create("Borrower");
            object->AddComponent<Borrower>().journal = journal;
        }
        EXPECT_EQ(pool.outstanding, 2);
    }
    // Every object returned what it held before the service went.
    EXPECT_EQ(*journal, (std::vector<std::string>{"returned, 1 out", "returned, 0 out", "Pool destroyed with 0 out"}));

    Engine next;  // a new engine starts without the old one's services
    EXPECT_EQ(next.FindService<Pool>(), nullptr);
    EXPECT_EQ(next.Service<Counter>().value, 0);
}

struct AsksForItself {
    explicit AsksForItself(Engine& engine) { engine.Service<AsksForItself>(); }
};

TEST(ServiceTest, AConstructorAskingForItsOwnTypeIsAnError) {
    Engine engine;
    EXPECT_THROW(engine.Service<AsksForItself>(), EngineError);
    EXPECT_EQ(engine.FindService<AsksForItself>(), nullptr);
    EXPECT_THROW(engine.Service<AsksForItself>(), EngineError);  // the guard was released: same answer again
}

}  // namespace
}  // namespace EngineTests
