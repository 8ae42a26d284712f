#pragma once
// The parameters of one radial-blur clip. Editor ranges: iterations 0 to 8,
// intensity and disappeared 0 to 1, orderOffset -10 to 10. The clip's
// intensity default (0.2) is not the component's (0.1).

#include "Platform/Math/Vector2.h"
#include "Platform/Sequence/SequenceBehaviour.h"

namespace ZentFrame::Sequence::EffectPost {

class RadialBlurPostBehaviour : public Platform::Sequence::SequenceBehaviour {
public:
    Platform::Math::Vector2 center{0.5f, 0.5f};
    int iterations = 4;
    float intensity = 0.2f;
    float disappeared = 0.0f;
    int orderOffset = 0;
};

}  // namespace ZentFrame::Sequence::EffectPost
