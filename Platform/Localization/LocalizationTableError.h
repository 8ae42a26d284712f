#pragma once
// A localisation table that cannot be used: not JSON, or not of the shape that
// LocalizationManager documents. The message names the offending part.

#include <stdexcept>
#include <string>

namespace Platform::Localization {

class LocalizationTableError : public std::runtime_error {
public:
    explicit LocalizationTableError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Platform::Localization
