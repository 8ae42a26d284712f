#pragma once
// A fresh engine per test with a segmented director on one object and a
// trigger recorder on another, bound under the exposed name "Receiver".

#include <gtest/gtest.h>

#include <memory>

#include "Platform/Engine/EngineCore.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Extensions/AdditionalDirector.h"
#include "Tests/Support/SequenceBuilder.h"
#include "Tests/Support/TriggerRecorder.h"

namespace SequenceTests {

using namespace Platform::Engine;
using Platform::Sequence::SequenceDirector;
using TestSupport::SequenceBuilder;
using TestSupport::TriggerRecorder;
using ZentFrame::Sequence::Extensions::AdditionalDirector;
using Mode = ZentFrame::Sequence::Extensions::TimeSegmentMode;

class SequenceTest : public ::testing::Test {
protected:
    // Frames of 1/8 s: every time in the tests is exact.
    static constexpr float Frame = 0.125f;

    SequenceTest() {
        receiverObject = GameObject::Create("Receiver");
        receiver = &receiverObject->AddComponent<TriggerRecorder>();
    }

    // The director object with the asset, a segmented director, and "Receiver" bound.
    void Stage(std::shared_ptr<Platform::Sequence::DirectorAsset> asset) {
        CreateDirector(std::move(asset));
        AddSegmentedDirector();
    }
    // The two halves of Stage, for tests that bind tracks before the graph is built.
    void CreateDirector(std::shared_ptr<Platform::Sequence::DirectorAsset> asset) {
        directorObject = GameObject::Create("Director");
        director = &directorObject->AddComponent<SequenceDirector>();
        director->SetPlayOnAwake(false);
        director->SetAsset(std::move(asset));
        director->SetReferenceValue("Receiver", receiverObject.Get());
        receiver->watched = director;
    }
    void AddSegmentedDirector() { additional = &directorObject->AddComponent<AdditionalDirector>(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(Frame);
    }

    // Steps until the director's time has passed `time` (bounded).
    void StepUntil(double time) {
        for (int i = 0; i < 10000 && director->Time() < time; ++i) engine.Step(Frame);
    }

    LogCapture log;  // first: the engine's teardown still logs into it
    Engine engine;
    Ref<GameObject> receiverObject;
    TriggerRecorder* receiver = nullptr;
    Ref<GameObject> directorObject;
    SequenceDirector* director = nullptr;
    AdditionalDirector* additional = nullptr;
};

}  // namespace SequenceTests
