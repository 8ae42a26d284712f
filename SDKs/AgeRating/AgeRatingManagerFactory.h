#pragma once
// How the downloaded game code gets its age-rating manager: one cached real
// manager and one cached simulated manager, handed out as
// AgeRatingConfig::UseTestMode says (read at each call). A manager taken from
// the factory stays alive and usable after Reset. Main thread only.
//
// CheckApiAvailability probes whether the platform's age-signal service can be
// reached (its factory class answers `create` with the application context),
// without making a manager; it never throws and blocks for its Java calls.

#include <memory>

#include "SDKs/AgeRating/Interfaces/ApiAvailabilityInfo.h"
#include "SDKs/AgeRating/Interfaces/IAgeRatingManager.h"
#include "SDKs/AgeRating/Testing/FakeAgeRatingManager.h"

namespace AgeRating {

class AgeRatingManagerFactory {
public:
    static constexpr const char* AgeSignalsFactoryClass = "com.google.android.play.agesignals.AgeSignalsManagerFactory";

    AgeRatingManagerFactory() = delete;

    static std::shared_ptr<IAgeRatingManager> GetManager();
    static std::shared_ptr<IAgeRatingManager> GetRealManager();
    static std::shared_ptr<Testing::FakeAgeRatingManager> GetTestManager();
    // Forgets both cached managers; the next real manager connects anew.
    static void Reset();

    static ApiAvailabilityInfoPtr CheckApiAvailability();

private:
    static inline std::shared_ptr<IAgeRatingManager> _instance;
    static inline std::shared_ptr<Testing::FakeAgeRatingManager> _testInstance;
};

}  // namespace AgeRating
