/*
 * Supplies the kind names used in the error that As throws.
 */
#include "Platform/Java/JavaValue.h"

namespace Platform::Java {

std::string JavaValue::KindName(const Variant& value) {
    // In the order of Variant's alternatives: an std::int32_t has index 2, "an int".
    static constexpr const char* names[] = {"null", "a boolean", "an int", "a long", "a double", "a text", "an object"};
    return names[value.index()];
}

}  // namespace Platform::Java
