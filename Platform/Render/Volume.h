#pragma once
// A post-processing volume: a profile that applies to every camera when
// global (local volumes are not blended in this pipeline). Among enabled
// global volumes the one with the highest priority (the later one on a tie)
// gives each overridden parameter; others keep their defaults.

#include <memory>

#include "Platform/Engine/Component.h"
#include "Platform/Render/VolumeProfile.h"

namespace Platform::Render {

class Volume : public Engine::Component {
public:
    bool isGlobal = true;
    float priority = 0.0f;
    float weight = 1.0f;
    std::shared_ptr<VolumeProfile> sharedProfile = std::make_shared<VolumeProfile>();

    bool RunInEditMode() const override { return true; }
    // Scene fields: isGlobal, priority, weight, and "bloom": {active, intensity, threshold, scatter,
    // tint [r, g, b, a]}, where each parameter given counts as overridden.
    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;

    // The bloom settings in effect for the cameras now: defaults, with each
    // parameter overridden by the highest-priority active bloom that overrides it.
    static Bloom ResolveBloom();
};

}  // namespace Platform::Render
