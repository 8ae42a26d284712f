/*
 * Loads a volume's scene fields into the profile it holds, and works out the bloom in force.
 * Deserialize marks a bloom parameter as overridden only when the scene gives it, and ResolveBloom
 * later copies just the overridden ones onto a default Bloom, from the lowest priority up. The two
 * meet in the profile, so volumes that share one also share what was loaded into it.
 */
#include "Platform/Render/Volume.h"

#include <algorithm>
#include <vector>

#include "Platform/Engine/GameObject.h"
#include "Platform/Render/SceneFields.h"

namespace Platform::Render {

namespace {
template <class T>
void ReadParameter(const nlohmann::json& fields, const char* name, VolumeParameter<T>& parameter) {
    // Null counts as not given: the parameter keeps both its value and its override flag.
    if (!fields.is_object() || !fields.contains(name) || fields[name].is_null()) return;
    T value = parameter.value;
    SceneFields::Read(fields, "Volume bloom", name, value);
    parameter.Override(value);
}
}  // namespace

void Volume::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext&) {
    SceneFields::Read(fields, "Volume", "isGlobal", isGlobal);
    SceneFields::Read(fields, "Volume", "priority", priority);
    SceneFields::Read(fields, "Volume", "weight", weight);
    if (!fields.is_object() || !fields.contains("bloom")) return;
    const nlohmann::json& bloomFields = fields["bloom"];
    if (!bloomFields.is_object()) throw Engine::SceneLoadError("Volume field \"bloom\" must be an object");
    // Add returns the bloom the profile already has, so parameters missing from these fields keep
    // their earlier state.
    Bloom& bloom = sharedProfile->Add<Bloom>();
    SceneFields::Read(bloomFields, "Volume bloom", "active", bloom.active);
    ReadParameter(bloomFields, "intensity", bloom.intensity);
    ReadParameter(bloomFields, "threshold", bloom.threshold);
    ReadParameter(bloomFields, "scatter", bloom.scatter);
    ReadParameter(bloomFields, "tint", bloom.tint);
}

Bloom Volume::ResolveBloom() {
    std::vector<Volume*> volumes;
    for (const auto& volume : Engine::FindObjectsOfType<Volume>()) {
        // Weight only gates: 0.1 contributes as fully as 1, since nothing below scales by it.
        if (volume && volume->isActiveAndEnabled() && volume->isGlobal && volume->weight > 0.0f &&
            volume->sharedProfile) {
            volumes.push_back(volume.Get());
        }
    }
    // Stable, so equal priorities keep their search order. Priorities 0, 5 and 5 with intensities
    // 1, 2 and 3 resolve to 3.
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
