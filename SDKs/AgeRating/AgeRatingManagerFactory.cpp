/*
 * Creates age-rating managers on first use, keeps one of each kind and probes the platform's
 * age-signal service. GetManager only chooses between the two caches, so switching test mode
 * leaves the other manager in place. The probe uses neither cache and reports its findings in a
 * new info object.
 */
#include "SDKs/AgeRating/AgeRatingManagerFactory.h"

#include <chrono>
#include <exception>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Java/JavaClass.h"
#include "SDKs/AgeRating/AgeRatingConfig.h"
#include "SDKs/AgeRating/AgeRatingManager.h"
#include "SDKs/AgeRating/Native/AndroidContext.h"

namespace AgeRating {

std::shared_ptr<IAgeRatingManager> AgeRatingManagerFactory::GetManager() {
    if (AgeRatingConfig::UseTestMode) return GetTestManager();
    return GetRealManager();
}

std::shared_ptr<IAgeRatingManager> AgeRatingManagerFactory::GetRealManager() {
    // A manager that failed to connect is cached like any other, so later calls return it again;
    // Reset is needed before a new attempt.
    if (!_instance) _instance = std::make_shared<AgeRatingManager>();
    return _instance;
}

std::shared_ptr<Testing::FakeAgeRatingManager> AgeRatingManagerFactory::GetTestManager() {
    if (!_testInstance) _testInstance = std::make_shared<Testing::FakeAgeRatingManager>();
    return _testInstance;
}

void AgeRatingManagerFactory::Reset() {
    _instance.reset();
    _testInstance.reset();
}

ApiAvailabilityInfoPtr AgeRatingManagerFactory::CheckApiAvailability() {
    using namespace std::chrono;
    auto info = std::make_shared<ApiAvailabilityInfo>();
    info->Platform = "Android";
    info->ApiName = "Play Age Signals API";
    info->RequiredVersion = std::string(AgeRatingConfig::ANDROID_API_VERSION);
    try {
        const Platform::Java::JavaObject context = Native::AndroidContext::ApplicationContext();
        const auto factory = Platform::Java::JavaClass::ForName(AgeSignalsFactoryClass);
        info->IsApiAvailable = !factory.CallStatic<Platform::Java::JavaObject>("create", {context}).IsNull();
        // The service answers with test data until its live date (ANDROID_API_AVAILABLE_DATE).
        const sys_days liveDate{year{2026} / January / 1};
        // The comparison is strict and in UTC, so midnight at the start of the live date already
        // counts as live.
        info->AvailabilityNote = Platform::Engine::DeviceClock::UtcNow() < liveDate
                                     ? "API 可调用，但 2026-01-01 之前返回测试数据"
                                     : "API 已可用，返回实时数据";
    } catch (const std::exception& failure) {
        // Set again because the flag may already be true when a later step, such as reading the
        // clock, throws.
        info->IsApiAvailable = false;
        info->AvailabilityNote = std::string("API 不可用: ") + failure.what();
    }
    return info;
}

}  // namespace AgeRating
