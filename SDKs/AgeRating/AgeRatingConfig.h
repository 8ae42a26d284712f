#pragma once
// The age-rating client's settings. The flags are atomics: the real manager's
// answers arrive on a Java thread and read EnableDebugLog there.

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

namespace AgeRating {

class AgeRatingConfig {
public:
    AgeRatingConfig() = delete;

    // Age thresholds offered to callers; the Android request does not use them.
    static inline const std::vector<std::int32_t> DefaultAgeGates{13, 16, 18};
    // When false, the client's information and warning lines are not written
    // (errors, the revoked-approval tracker's missing-delegate warning and the
    // tester's lines always are).
    static inline std::atomic<bool> EnableDebugLog{true};
    // When true the factory hands out the simulated manager.
    static inline std::atomic<bool> UseTestMode{false};

    static constexpr std::string_view ANDROID_API_VERSION = "0.0.2";
    static constexpr std::string_view IOS_MIN_VERSION = "26.0";
    static constexpr std::string_view ANDROID_API_AVAILABLE_DATE = "2026-01-01";
    static constexpr std::string_view IOS_API_STATUS = "iOS 26.0 已发布，API 可用";
};

}  // namespace AgeRating
