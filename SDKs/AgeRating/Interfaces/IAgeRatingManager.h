#pragma once
// The age-rating interface offered to the downloaded game code; the real
// manager (AgeRatingManager) and the simulated one (Testing::FakeAgeRatingManager)
// implement it.
//
// A request ends in at most one call of one of its three callbacks for each
// answer; an empty callback is skipped. The age gates are thresholds a caller
// may pass; neither implementation uses them.

#include <cstdint>
#include <functional>
#include <vector>

#include "SDKs/AgeRating/Interfaces/AgeRangeInfo.h"
#include "SDKs/AgeRating/Interfaces/AgeRatingError.h"

namespace AgeRating {

class IAgeRatingManager {
public:
    using SuccessCallback = std::function<void(const AgeRangeInfoPtr&)>;
    using ErrorCallback = std::function<void(const AgeRatingErrorPtr&)>;
    using CancelCallback = std::function<void()>;
    using EligibilityCallback = std::function<void(bool)>;

    virtual ~IAgeRatingManager() = default;

    virtual bool IsSupported() const = 0;
    virtual void RequestAgeRange(SuccessCallback successCallback, ErrorCallback errorCallback,
                                 CancelCallback cancelCallback = {}) = 0;
    virtual void RequestAgeRange(std::vector<std::int32_t> ageGates, SuccessCallback successCallback,
                                 ErrorCallback errorCallback, CancelCallback cancelCallback = {}) = 0;
    virtual void CheckEligibility(EligibilityCallback callback) = 0;
    virtual void Update() = 0;
};

}  // namespace AgeRating
