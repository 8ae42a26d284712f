/*
 * Runs one age-range request against the test manager and turns each of its three outcomes, a
 * range, an error or a cancel, into one log line.
 */
#include "Samples/GameModule/AgeBandCheck.h"

#include "Platform/Engine/Log.h"
#include "SDKs/AgeRating/AgeRatingConfig.h"
#include "SDKs/AgeRating/AgeRatingManagerFactory.h"
#include "SDKs/AgeRating/Testing/FakeAgeRatingData.h"

namespace DemoGame {

using Platform::Engine::Log;

void AgeBandCheck::AskOnce() {
    AgeRating::AgeRatingConfig::UseTestMode = true;
    const auto simulated = AgeRating::AgeRatingManagerFactory::GetTestManager();
    // Delay and result are set before RequestAgeRange is called, so the request finds its
    // simulated answer in place; setting them afterwards would be too late for an immediate
    // answer.
    simulated->SimulatedDelay(0.0f);
    simulated->SetNextResult(AgeRating::Testing::FakeAgeRatingData::CreateSupervisedTeen(13, 15));
    AgeRating::AgeRatingManagerFactory::GetManager()->RequestAgeRange(
        [](const AgeRating::AgeRangeInfoPtr& range) { Log::Info("[DemoGame] age band: " + range->GetAgeRating()); },
        [](const AgeRating::AgeRatingErrorPtr& error) { Log::Warning("[DemoGame] no age band: " + error->ToString()); },
        [] { Log::Warning("[DemoGame] no age band: the player cancelled"); });
}

}  // namespace DemoGame
