#pragma once
// Drives the Java stand-in of the app's age-signal module (AgeSignalModule.jar)
// and records what reaches a request's three callbacks, from whichever thread.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Engine/Engine.h"
#include "Platform/Java/JavaClass.h"
#include "SDKs/AgeRating/Interfaces/IAgeRatingManager.h"
#include "Tests/Support/JavaStandIns.h"

namespace AgeRatingTests {

class AgeSignalStandIn {
public:
    AgeSignalStandIn() {
        TestSupport::UseJavaStandIns({"AgeSignalModule", "PlayAgeSignals"});
        Script().CallStatic<void>("reset");
    }

    static Platform::Java::JavaClass Script() {
        return Platform::Java::JavaClass::ForName("com.corvane.agerating.standin.AgeSignalScript");
    }
    // Each request is answered `times` times with this JSON, on a thread of the module's or inside the call.
    void AnswerWith(const std::string& json, int times = 1, bool insideCall = false) const {
        Script().CallStatic<void>("answerWith", {json, times, insideCall});
    }
    bool AwaitDelivered(int count) const { return Script().CallStatic<bool>("awaitDelivered", {count, std::int64_t{10'000}}); }
    int Count(const char* what) const { return Script().CallStatic<std::int32_t>(what); }
};

// What a request's callbacks received, in order.
class CallbackRecord {
public:
    struct Call {
        std::string kind;  // "success", "error", "cancel"
        AgeRating::AgeRangeInfoPtr range;
        AgeRating::AgeRatingErrorPtr error;
        std::thread::id thread;
        bool onMainThread = false;  // the engine's main thread
    };

    AgeRating::IAgeRatingManager::SuccessCallback Success() {
        return [this](const AgeRating::AgeRangeInfoPtr& range) { Add({"success", range, nullptr, std::this_thread::get_id()}); };
    }
    AgeRating::IAgeRatingManager::ErrorCallback Error() {
        return [this](const AgeRating::AgeRatingErrorPtr& error) { Add({"error", nullptr, error, std::this_thread::get_id()}); };
    }
    AgeRating::IAgeRatingManager::CancelCallback Cancel() {
        return [this] { Add({"cancel", nullptr, nullptr, std::this_thread::get_id()}); };
    }

    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Call& call : Calls()) kinds.push_back(call.kind);
        return kinds;
    }

private:
    void Add(Call call) {
        call.onMainThread = Platform::Engine::Engine::IsMainThread();
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace AgeRatingTests
