#pragma once
// Color: a colour as four floats r, g, b, a (linear values; 0 to 1 for display,
// though nothing clamps them: bloom tints and HDR values go above 1).
//
//   Color tint = Color::Lerp(Color::White(), Color{1, 0, 0, 1}, 0.5f);
//   Vector4 packed = tint.ToVector4();   // for shader parameters

#include "Platform/Math/Vector4.h"

namespace Platform::Math {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    // Unclamped: t outside 0..1 extrapolates.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    // t is clamped to 0..1.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component-wise, as a tint.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Platform::Math
