#pragma once
// A simulated age-rating manager that never reaches a platform service: every
// request is answered with the preset in force when the answer is delivered
// (a success range, an error record, or a cancellation; without a preset the
// default verified adult), after SimulatedDelay seconds on the game clock.
//
// At most one preset is in force: each Set... replaces the others, and
// requests never clear it, so it answers every request until replaced. The
// same preset record is handed to every request it answers.
//
// Delay: a wait of SimulatedDelay * 1000 milliseconds (truncated; a delay too
// long for 32 bits of milliseconds is clamped) is taken when the request is
// made, through Engine::CallAfter, so the answer comes on the main thread in a
// later frame. A delay of 0 or NaN, or one under a millisecond, answers inside
// the call. An exception from a delayed callback is logged by the engine and
// the manager stays usable; without a delay it reaches the caller.
//
// Pending answers share the presets with the manager, so they still arrive
// (with the latest presets) after the manager itself is dropped.

#include <cstdint>
#include <memory>
#include <string_view>

#include "SDKs/AgeRating/Interfaces/AgeRatingResult.h"
#include "SDKs/AgeRating/Interfaces/IAgeRatingManager.h"

namespace AgeRating::Testing {

class FakeAgeRatingManager : public IAgeRatingManager {
public:
    static constexpr std::string_view LOG_TAG = "[FakeAgeRating]";

    FakeAgeRatingManager();

    bool IsSupported() const override { return true; }

    float SimulatedDelay() const;
    // Stores the larger of the value and 0 (NaN stays NaN and answers at once).
    void SimulatedDelay(float seconds);

    void SetNextResult(AgeRangeInfoPtr ageRange);
    void SetNextError(AgeRatingErrorPtr error);
    void SetNextCancel();

    void RequestAgeRange(SuccessCallback successCallback, ErrorCallback errorCallback,
                         CancelCallback cancelCallback = {}) override;
    void RequestAgeRange(std::vector<std::int32_t> ageGates, SuccessCallback successCallback,
                         ErrorCallback errorCallback, CancelCallback cancelCallback = {}) override;
    // Answers true, after the delay.
    void CheckEligibility(EligibilityCallback callback) override;
    void Update() override {}

private:
    struct Presets {
        AgeRatingResultPtr _nextResult;
        AgeRatingErrorPtr _nextError;
        float _simulatedDelay = 0.5f;
        bool _simulateCancel = false;
    };

    static void ExecuteCallback(const Presets& presets, const SuccessCallback& successCallback,
                                const ErrorCallback& errorCallback, const CancelCallback& cancelCallback);
    void DelayedCallback(std::function<void()> callback) const;

    std::shared_ptr<Presets> _presets;
};

}  // namespace AgeRating::Testing
