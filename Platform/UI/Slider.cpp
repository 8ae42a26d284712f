/*
 * Keeps a progress value within its limits and tells observers of changes and writes, for scene
 * loading and code alike.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Engine/TypeRegistry.h"
#include "Platform/UI/WidgetFields.h"

namespace Platform::UI {

ENGINE_REGISTER_COMPONENT(Slider, "Slider");

void Slider::SetValue(float value) {
    // NaN is caught first, since clamp would return it. Setting 5 stores 1, and setting 2
    // afterwards changes nothing.
    float clamped = std::isnan(value) ? MinValue : std::clamp(value, MinValue, MaxValue);
    if (clamped != value_) {
        value_ = clamped;
        MarkChanged();
    }
    MarkWritten();
}

void Slider::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext&) {
    auto value = Detail::ReadField<float>(
        fields, "Slider", "value", [](const nlohmann::json& v) { return v.is_number(); }, "a number");
    if (value) SetValue(*value);
}

}  // namespace Platform::UI
