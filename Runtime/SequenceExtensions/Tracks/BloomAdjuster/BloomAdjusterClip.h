#pragma once

#include "Runtime/SequenceExtensions/Tracks/BlendingClip.h"
#include "Runtime/SequenceExtensions/Tracks/BloomAdjuster/BloomAdjusterBehaviour.h"

namespace ZentFrame::Sequence::Volumes {

// A stretch of bloom tint on the bound volume.
class BloomAdjusterClip : public BlendingClip<BloomAdjusterBehaviour> {};

}  // namespace ZentFrame::Sequence::Volumes
