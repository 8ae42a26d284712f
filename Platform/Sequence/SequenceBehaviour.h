#pragma once
// SequenceBehaviour: the code a script node runs. Clip parameters and track
// mixers derive from it. ProcessFrame runs at every evaluation of a playing
// node, inputs before the nodes they feed; OnNodeDestroy runs once when the
// node is destroyed (also when its graph goes), while the graph is still valid.

#include "Platform/Sequence/FrameData.h"
#include "Platform/Sequence/NodeHandle.h"

namespace Platform::Engine {
class Object;
}

namespace Platform::Sequence {

class SequenceBehaviour {
public:
    virtual ~SequenceBehaviour() = default;

    // `boundObject` is the target of the output being evaluated (nullptr for none).
    virtual void ProcessFrame(const NodeHandle& node, const FrameData& frame, Engine::Object* boundObject) {
        (void)node, (void)frame, (void)boundObject;
    }
    virtual void OnNodeDestroy(const NodeHandle& node) { (void)node; }
};

}  // namespace Platform::Sequence
