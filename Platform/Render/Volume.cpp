#include "Platform/Render/Volume.h"

#include <algorithm>
#include <vector>

#include "Platform/Engine/GameObject.h"

namespace Platform::Render {

Bloom Volume::ResolveBloom() {
    std::vector<Volume*> volumes;
    for (const auto& volume : Engine::FindObjectsOfType<Volume>()) {
        if (volume && volume->isActiveAndEnabled() && volume->isGlobal && volume->weight > 0.0f &&
            volume->sharedProfile) {
            volumes.push_back(volume.Get());
        }
    }
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const Volume* a, const Volume* b) { return a->priority < b->priority; });
    Bloom resolved;
    for (const Volume* volume : volumes) {  // ascending: the strongest writes last
        const Bloom* bloom = volume->sharedProfile->TryGet<Bloom>();
        if (!bloom || !bloom->active) continue;
        if (bloom->threshold.overrideState) resolved.threshold = bloom->threshold;
        if (bloom->intensity.overrideState) resolved.intensity = bloom->intensity;
        if (bloom->scatter.overrideState) resolved.scatter = bloom->scatter;
        if (bloom->tint.overrideState) resolved.tint = bloom->tint;
    }
    return resolved;
}

}  // namespace Platform::Render
