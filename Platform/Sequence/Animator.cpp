/*
 * Keeps rest values beside the evaluated pose and answers reads from the pose first.
 */
#include "Platform/Sequence/Animator.h"

#include "Platform/Engine/TypeRegistry.h"

namespace Platform::Sequence {

ENGINE_REGISTER_COMPONENT(Animator, "Animator");

void Animator::SetRestValue(std::string property, float value) {
    // Has to come before the next line, whose move may leave `property` empty.
    if (!pose_.contains(property)) pose_[property] = value;
    rest_[std::move(property)] = value;
}

float Animator::Value(std::string_view property) const {
    if (auto it = pose_.find(property); it != pose_.end()) return it->second;
    if (auto it = rest_.find(property); it != rest_.end()) return it->second;
    return 0.0f;
}

}  // namespace Platform::Sequence
