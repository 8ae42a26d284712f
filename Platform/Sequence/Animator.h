#pragma once
// Animator: the headless animated object of a scene: a rest pose set by the
// scene and the pose that the last evaluation of an animation track wrote.
// Runs in edit mode, like the directors that drive it.

#include <string_view>

#include "Platform/Engine/Component.h"
#include "Platform/Sequence/AnimationPose.h"

namespace Platform::Sequence {

class Animator : public Engine::Component {
public:
    bool RunInEditMode() const override { return true; }

    void SetRestValue(std::string property, float value);
    const AnimationPose& RestPose() const { return rest_; }

    // The evaluated value of `property`; its rest value before any evaluation, 0 when unknown.
    float Value(std::string_view property) const;
    const AnimationPose& Pose() const { return pose_; }
    void ApplyPose(AnimationPose pose) { pose_ = std::move(pose); }

private:
    AnimationPose rest_;
    AnimationPose pose_;
};

}  // namespace Platform::Sequence
