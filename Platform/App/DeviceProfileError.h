#pragma once
// A device profile that cannot be used: unreadable file, malformed JSON, an
// unknown key or a value of the wrong kind. The message names the key and the
// offending value.

#include <stdexcept>
#include <string>

namespace Platform::App {

class DeviceProfileError : public std::runtime_error {
public:
    explicit DeviceProfileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Platform::App
