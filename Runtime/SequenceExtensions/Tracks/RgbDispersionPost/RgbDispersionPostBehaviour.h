#pragma once
// The parameters of one colour-dispersion clip. Editor ranges: direction and
// intensity 0 to 1, orderOffset -10 to 10.

#include <memory>

#include "Platform/Render/Texture.h"
#include "Platform/Sequence/SequenceBehaviour.h"

namespace ZentFrame::Sequence::EffectPost {

class RgbDispersionPostBehaviour : public Platform::Sequence::SequenceBehaviour {
public:
    float direction = 0.0f;
    float intensity = 0.1f;
    std::shared_ptr<Platform::Render::Texture> maskTex;
    int orderOffset = 0;
};

}  // namespace ZentFrame::Sequence::EffectPost
