#pragma once
// A progress slider from 0 to 1. Values outside are clamped; NaN reads as 0.
// Scene fields: {"value": 0.0} (optional). Registered as the component type "Slider".

#include "Platform/UI/Widget.h"

namespace Platform::UI {

class Slider : public Widget {
public:
    static constexpr float MinValue = 0.0f;
    static constexpr float MaxValue = 1.0f;

    float value() const { return value_; }
    void SetValue(float value);

    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;

private:
    float value_ = MinValue;
};

}  // namespace Platform::UI
