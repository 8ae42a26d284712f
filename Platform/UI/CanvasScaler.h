#pragma once
// How a canvas scales with the screen: against a reference resolution,
// matching the width (matchWidthOrHeight 0), the height (1) or a blend.

#include "Platform/Engine/Component.h"
#include "Platform/Math/Vector2.h"

namespace Platform::UI {

class CanvasScaler : public Engine::Component {
public:
    static constexpr bool OnePerObject = true;

    Math::Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    bool RunInEditMode() const override { return true; }
};

}  // namespace Platform::UI
