#pragma once
// A value that crosses the Java bridge: an argument of a call, a result, or an
// argument or result of a proxy's method. Primitives travel boxed on the Java
// side (Boolean, Integer, Long, Double); Java's Float arrives as double,
// Character as a one-character text, other numbers (Byte, Short, BigInteger)
// as objects.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "Platform/Engine/GccFalsePositives.h"
#include "Platform/Java/JavaError.h"
#include "Platform/Java/JavaObject.h"

namespace Platform::Java {

class JavaValue {
public:
    using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, JavaObject>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(std::int32_t value) : value_(value) {}
    JavaValue(std::int64_t value) : value_(value) {}
    JavaValue(double value) : value_(value) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(std::string_view value) : value_(std::string(value)) {}
    JavaValue(const char* value) : value_(std::string(value)) {}
    // A null JavaObject is Java's null.
    JavaValue(JavaObject value) {
        RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wmaybe-uninitialized")  // GCC bug 80635
        if (!value.IsNull()) value_ = std::move(value);
        RUNTIME_GCC_FALSE_POSITIVE_END
    }

    const Variant& Get() const { return value_; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

    // The value as T; a null reads as a null JavaObject. Throws JavaError naming
    // `what` when the value is of another kind.
    template <class T>
    T As(std::string_view what) const {
        if constexpr (std::is_same_v<T, JavaObject>) {
            if (IsNull()) return JavaObject();
        }
        if (const T* value = std::get_if<T>(&value_)) return *value;
        throw JavaError(std::string(what) + " gave " + KindName() + ", not " + KindName(Variant(std::in_place_type<T>)));
    }

    std::string KindName() const { return KindName(value_); }

private:
    static std::string KindName(const Variant& value);

    Variant value_;
};

template <class T>
T JavaObject::Call(std::string_view method) const {
    return Call<T>(method, JavaArguments{});
}

template <class T>
T JavaObject::Call(std::string_view method, const JavaArguments& arguments) const {
    if constexpr (std::is_void_v<T>) {
        Invoke(method, arguments);
    } else {
        return Invoke(method, arguments).template As<T>(method);
    }
}

}  // namespace Platform::Java
