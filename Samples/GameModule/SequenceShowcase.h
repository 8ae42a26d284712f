#pragma once
// Plays a short authored sequence in the game scene: an intro segment that
// jumps into a looping groove, whose beat event reaches this component as game
// code. Once the groove has looped BeatsToShow times it tells whoever waits
// (WhenShown); should the beats not come within ShowTimeLimit seconds of game
// time it says so and tells them all the same, so the game still starts.

#include <functional>
#include <vector>

#include "Platform/Engine/Component.h"
#include "Runtime/SequenceExtensions/Extensions/IEventTriggerCallback.h"

namespace DemoGame {

class SequenceShowcase : public Platform::Engine::Component,
                         public ZentFrame::Sequence::Extensions::IEventTriggerCallbackString {
public:
    static constexpr int BeatsToShow = 2;
    static constexpr float ShowTimeLimit = 5.0f;

    void Awake() override;
    void Update() override;
    void TriggerCallbackString(const std::string& methodName, const std::string& parameter) override;

    // Runs `shown` once the sequence has been shown (at once if it has been).
    void WhenShown(std::function<void()> shown);

private:
    void FinishShowing();

    int beats_ = 0;
    float elapsed_ = 0.0f;
    bool shown_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace DemoGame
