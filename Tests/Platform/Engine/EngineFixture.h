#pragma once
// Shared bits of the engine core tests: a fresh engine per test with the log
// captured, and a probe that records hook calls and RAII lifetimes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Engine/EngineCore.h"

namespace EngineTests {

using namespace Platform::Engine;

class EngineTest : public ::testing::Test {
protected:
    void StepFrames(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    LogCapture log;  // declared first: the engine's teardown still logs into it
    Engine engine;
};

// Counts how many of its instances are alive: a stand-in for a request or any
// resource a routine holds in a local.
struct LifeProbe {
    explicit LifeProbe(std::shared_ptr<int> counter) : alive(std::move(counter)) { ++*alive; }
    LifeProbe(const LifeProbe&) = delete;
    LifeProbe& operator=(const LifeProbe&) = delete;
    ~LifeProbe() { --*alive; }
    std::shared_ptr<int> alive;
};

// A component that records every hook into a shared journal as "<tag>.<Hook>".
class Recorder : public Component {
public:
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::string tag = "r";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { journal->push_back(tag + "." + what); }
};

// A component with no hooks of its own, to own routines.
class Host : public Component {};

}  // namespace EngineTests
