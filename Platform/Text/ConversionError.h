#pragma once
// A parsed value that cannot be converted to the asked type.

#include <stdexcept>

namespace Platform::Text {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform::Text
