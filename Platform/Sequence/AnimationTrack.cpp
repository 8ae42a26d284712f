/*
 * Decides which objects the track may drive and makes its mixer.
 */
#include "Platform/Sequence/AnimationTrack.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Sequence/Animator.h"

namespace Platform::Sequence {

bool AnimationTrack::AcceptsBinding(const Engine::Object& object) const {
    if (dynamic_cast<const Animator*>(&object)) return true;
    auto* gameObject = dynamic_cast<const Engine::GameObject*>(&object);
    // A scene object needs its Animator at the time of this check; EvaluationGraph::WritePose
    // looks it up again at each evaluation.
    return gameObject && gameObject->GetComponent<Animator>();
}

NodeHandle AnimationTrack::CreateMixer(const GraphHandle& graph, Engine::GameObject&, int inputCount) const {
    return graph.CreateAnimationMixer(inputCount);
}

}  // namespace Platform::Sequence
