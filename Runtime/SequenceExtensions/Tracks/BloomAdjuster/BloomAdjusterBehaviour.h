#pragma once

#include "Platform/Math/Color.h"
#include "Platform/Sequence/SequenceBehaviour.h"

namespace ZentFrame::Sequence::Volumes {

// The parameters of one bloom-tint clip.
class BloomAdjusterBehaviour : public Platform::Sequence::SequenceBehaviour {
public:
    Platform::Math::Color tint = Platform::Math::Color::White();
};

}  // namespace ZentFrame::Sequence::Volumes
