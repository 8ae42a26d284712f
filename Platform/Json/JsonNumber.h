#pragma once
// Reading numbers of outside JSON into the runtime's C++ types without
// undefined behaviour. The JSON library converts any number to any arithmetic
// type, and a double outside an integer's or a float's range converts to
// garbage (or traps under the sanitizer). Readers ask here first and word the
// refusal themselves, naming the field.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Platform::Json {

class JsonNumber {
public:
    // The value as a T when it is a whole number within T's range: an integer
    // in the text, or a number with no fraction ("3.0"). Anything else (a
    // fraction, a value beyond T, not a number at all) is absent.
    template <std::integral T>
    static std::optional<T> ToInteger(const nlohmann::json& value) {
        if (value.is_number_unsigned()) {
            const std::uint64_t number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(number);
        }
        if (value.is_number_integer()) {
            const std::int64_t number = value.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) return std::nullopt;
            } else {
                if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return std::nullopt;
            }
            return static_cast<T>(number);
        }
        if (value.is_number_float()) {
            const double number = value.get<double>();
            if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
            // Compared as doubles: both bounds are exact there for every type up to 32 bits,
            // and for 64-bit types the half-open upper bound avoids rounding max up.
            if (number < static_cast<double>(std::numeric_limits<T>::min())) return std::nullopt;
            if (number >= std::ldexp(1.0, std::numeric_limits<T>::digits)) return std::nullopt;
            return static_cast<T>(number);
        }
        return std::nullopt;
    }

    // The value as a 32-bit float when it is a number that stays finite as
    // one: 1e39 is finite as a double but not as a float, so it is absent.
    static std::optional<float> ToFiniteFloat(const nlohmann::json& value) {
        if (!value.is_number()) return std::nullopt;
        const double number = value.get<double>();
        if (!std::isfinite(number)) return std::nullopt;
        if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(number);
    }
};

}  // namespace Platform::Json
