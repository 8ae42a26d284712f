#pragma once
// The real age-rating manager: it asks the app's Java age-signal module
// ("com.corvane.agerating.AgeRatingNativeManager") through the Java bridge and
// turns its JSON answer into one of the three callbacks.
//
// It connects once, when created; when that fails (logged), every request
// fails at once with "Android native manager not initialized" and every
// eligibility check answers false. IsSupported stays true either way.
//
// Threads: requests and eligibility checks run on the caller's thread (the
// check blocks for its Java call). An answer runs on the Java thread that
// delivers it: the manager reads it, logs and calls the callback right there,
// without moving to the main thread; a callback that touches main-thread
// objects hands its work over itself. An exception thrown by a callback goes
// back to the Java caller of onResult (as a Java exception) and is never
// turned into a second callback; when the module answered inside
// requestAgeSignals and passes it on, RequestAgeRange rethrows the callback's
// own exception to its caller.
//
// Each request keeps its own callbacks (and the stateless reader) in the
// proxy that Java answers through, so an answer may come after the manager is
// gone; a second answer on the same proxy is handled again in full.

#include <string>
#include <string_view>

#include "Platform/Java/JavaObject.h"
#include "SDKs/AgeRating/Interfaces/AgeRatingResult.h"
#include "SDKs/AgeRating/Interfaces/IAgeRatingManager.h"
#include "SDKs/AgeRating/Native/AgeRatingResponseDeserializer.h"

namespace AgeRating {

class AgeRatingManager : public IAgeRatingManager {
public:
    static constexpr std::string_view LOG_TAG = "[AgeRating]";
    static constexpr std::string_view NativeManagerClass = "com.corvane.agerating.AgeRatingNativeManager";
    static constexpr std::string_view CallbackInterface = "com.corvane.agerating.AgeRatingCallback";

    AgeRatingManager();

    static bool IsCurrentPlatformSupported() { return true; }

    bool IsSupported() const override { return true; }
    void RequestAgeRange(SuccessCallback successCallback, ErrorCallback errorCallback,
                         CancelCallback cancelCallback = {}) override;
    // The gates are not used: both overloads send the same request.
    void RequestAgeRange(std::vector<std::int32_t> ageGates, SuccessCallback successCallback,
                         ErrorCallback errorCallback, CancelCallback cancelCallback = {}) override;
    void CheckEligibility(EligibilityCallback callback) override;
    void Update() override {}

private:
    class AndroidCallback;
    struct RequestCallbacks;
    struct RequestCall;

    void InitializeAndroid();
    void RequestAgeRangeAndroid(SuccessCallback successCallback, ErrorCallback errorCallback,
                                CancelCallback cancelCallback);
    static void HandleResult(const AgeRatingResultPtr& result, const RequestCallbacks& callbacks);

    const Native::AgeRatingResponseDeserializer _deserializer{};
    Platform::Java::JavaObject _nativeManager;  // null when connecting failed
};

}  // namespace AgeRating
