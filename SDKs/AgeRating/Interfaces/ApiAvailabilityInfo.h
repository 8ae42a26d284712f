#pragma once
// What the availability probe found out about the platform's age-signal service.

#include <memory>
#include <optional>
#include <string>

namespace AgeRating {

class ApiAvailabilityInfo {
public:
    std::optional<std::string> Platform;
    std::optional<std::string> ApiName;
    std::optional<std::string> RequiredVersion;
    bool IsApiAvailable = false;
    std::optional<std::string> AvailabilityNote;

    // "[Platform] ApiName - 可用: True, 备注: note"
    std::string ToString() const;
};

using ApiAvailabilityInfoPtr = std::shared_ptr<ApiAvailabilityInfo>;

}  // namespace AgeRating
