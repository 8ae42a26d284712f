#pragma once
// What a node of the evaluation graph is. Animation poses flow through the
// animation kinds; script nodes carry a SequenceBehaviour.

#include <string_view>

namespace Platform::Sequence {

enum class NodeKind {
    Root,             // one per graph: one input per track output, its speed is the sequence's
    Mixer,            // plain mixer of any inputs (the default mixer of data-only tracks)
    Script,           // runs a SequenceBehaviour every evaluation
    AnimationMixer,   // blends the poses of its inputs by weight
    AnimationClip,    // samples one animation clip at its local time
    AnimationStage,   // passes its inputs' pose on (the layers above an animation track's mixer)
    ClipSlot,         // wraps one clip node on a track's mixer input; its play state is the clip's activity
};

std::string_view NodeKindName(NodeKind kind);

}  // namespace Platform::Sequence
