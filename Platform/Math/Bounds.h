#pragma once
// Bounds: an axis-aligned box stored as its centre and extents (half its size
// on each axis; never negative once built through the helpers).
//
//   Bounds box = Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});   // centre 1,1,1, extents 1,1,1
//   box.Encapsulate({5, 0, 0});

#include "Platform/Math/Vector3.h"

namespace Platform::Math {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    // `size` is the full size; the extents are half of it.
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(glm::abs(size) * 0.5f) {}

    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }

    // Grows the box so that it holds the point (or the other box).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Borders count as inside.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace Platform::Math
