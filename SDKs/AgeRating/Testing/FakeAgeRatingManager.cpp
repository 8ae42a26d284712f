/*
 * Answers age-rating requests from presets held in one shared block. The setters write that block,
 * a request hands its callbacks to DelayedCallback, and ExecuteCallback reads the block once the
 * wait is over and calls at most one of them. Eligibility checks use the same delay but ignore the
 * presets.
 */
#include "SDKs/AgeRating/Testing/FakeAgeRatingManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Engine/Engine.h"
#include "SDKs/AgeRating/AgeRatingLog.h"
#include "SDKs/AgeRating/Testing/FakeAgeRatingData.h"

namespace AgeRating::Testing {
namespace {

constexpr Detail::AgeRatingLog Log{FakeAgeRatingManager::LOG_TAG};

// The wait in whole milliseconds, as the delay gives it (0 when none is due).
std::int32_t WaitMilliseconds(float delaySeconds) {
    // Written as a negated comparison so that NaN also gives 0; a test for <= 0 would let NaN
    // through to the integer cast, which is undefined for it.
    if (!(delaySeconds > 0.0f)) return 0;
    const float milliseconds = delaySeconds * 1000.0f;
    // The limit rounds up to 2147483648 as a float, so >= stops every value the cast could not
    // hold, infinity included.
    if (milliseconds >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    // Truncates: 0.5 s gives 500, while 0.0009 s gives 0 and so an immediate answer.
    return static_cast<std::int32_t>(milliseconds);
}

}  // namespace

FakeAgeRatingManager::FakeAgeRatingManager() : _presets(std::make_shared<Presets>()) {}

float FakeAgeRatingManager::SimulatedDelay() const { return _presets->_simulatedDelay; }

void FakeAgeRatingManager::SimulatedDelay(float seconds) {
    // A delay of -2 is stored as 0. NaN is tested separately because the result of std::max with
    // NaN depends on the argument order.
    _presets->_simulatedDelay = std::isnan(seconds) ? seconds : std::max(seconds, 0.0f);
}

void FakeAgeRatingManager::SetNextResult(AgeRangeInfoPtr ageRange) {
    _presets->_nextResult = AgeRatingResult::Success(std::move(ageRange));
    _presets->_nextError = nullptr;
    _presets->_simulateCancel = false;
}

void FakeAgeRatingManager::SetNextError(AgeRatingErrorPtr error) {
    // A null error leaves no preset at all, so later requests get the default verified adult.
    _presets->_nextError = std::move(error);
    _presets->_nextResult = nullptr;
    _presets->_simulateCancel = false;
}

void FakeAgeRatingManager::SetNextCancel() {
    _presets->_simulateCancel = true;
    _presets->_nextResult = nullptr;
    _presets->_nextError = nullptr;
}

void FakeAgeRatingManager::RequestAgeRange(SuccessCallback successCallback, ErrorCallback errorCallback,
                                           CancelCallback cancelCallback) {
    RequestAgeRange({}, std::move(successCallback), std::move(errorCallback), std::move(cancelCallback));
}

// The age gates are ignored; the answer depends on the presets alone.
void FakeAgeRatingManager::RequestAgeRange(std::vector<std::int32_t>, SuccessCallback successCallback,
                                           ErrorCallback errorCallback, CancelCallback cancelCallback) {
    Log.Info("RequestAgeRange called (simulated)");
    DelayedCallback([presets = _presets, successCallback = std::move(successCallback),
                     errorCallback = std::move(errorCallback), cancelCallback = std::move(cancelCallback)] {
        ExecuteCallback(*presets, successCallback, errorCallback, cancelCallback);
    });
}

void FakeAgeRatingManager::CheckEligibility(EligibilityCallback callback) {
    DelayedCallback([callback = std::move(callback)] {
        if (callback) callback(true);
    });
}

void FakeAgeRatingManager::ExecuteCallback(const Presets& presets, const SuccessCallback& successCallback,
                                           const ErrorCallback& errorCallback, const CancelCallback& cancelCallback) {
    if (presets._simulateCancel) {
        Log.Info("Simulating user cancel");
        if (cancelCallback) cancelCallback();
    } else if (presets._nextError) {
        // The local copy keeps the record alive if the callback sets another preset while it is
        // still using this one.
        const AgeRatingErrorPtr error = presets._nextError;
        Log.Info("Simulating error: " + ToString(error->Code));
        if (errorCallback) errorCallback(error);
    } else if (presets._nextResult && presets._nextResult->AgeRange) {
        const AgeRangeInfoPtr range = presets._nextResult->AgeRange;
        Log.Info("Simulating success: " + range->ToString());
        if (successCallback) successCallback(range);
    } else {
        // Also reached when a stored result carries no range. Each such answer is a new record,
        // unlike a preset, which is shared between answers.
        const AgeRangeInfoPtr range = FakeAgeRatingData::CreateVerifiedAdult();
        Log.Info("No preset result, returning default verified adult");
        if (successCallback) successCallback(range);
    }
}

void FakeAgeRatingManager::DelayedCallback(std::function<void()> callback) const {
    const std::int32_t milliseconds = WaitMilliseconds(_presets->_simulatedDelay);
    if (milliseconds == 0) {
        // Runs on the caller's stack, so a caller must have its own state ready before making the
        // request.
        callback();
        return;
    }
    // Dividing by 1000.0 keeps the fraction: 500 becomes 0.5, where integer division would give 0.
    Platform::Engine::Engine::CallAfter(milliseconds / 1000.0, std::move(callback));
}

}  // namespace AgeRating::Testing
