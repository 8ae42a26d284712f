#pragma once
// Post-processing settings as volumes carry them: a parameter has a value and
// an override flag (only overridden parameters count); a component of a
// profile is active or not.

#include <memory>
#include <vector>

#include "Platform/Math/Color.h"

namespace Platform::Render {

template <class T>
struct VolumeParameter {
    T value{};
    bool overrideState = false;

    void Override(const T& newValue) {
        value = newValue;
        overrideState = true;
    }
};

class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    bool active = true;
};

// The pipeline's bloom: pixels brighter than `threshold` are blurred and
// added back, times `intensity` and `tint`. An intensity of 0 turns it off.
class Bloom : public VolumeComponent {
public:
    VolumeParameter<float> threshold{0.9f};
    VolumeParameter<float> intensity{0.0f};
    VolumeParameter<float> scatter{0.7f};
    VolumeParameter<Math::Color> tint{Math::Color::White()};
};

}  // namespace Platform::Render
