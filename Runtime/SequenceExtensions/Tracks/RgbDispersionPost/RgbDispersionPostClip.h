#pragma once

#include "Runtime/SequenceExtensions/Tracks/BlendingClip.h"
#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostBehaviour.h"

namespace ZentFrame::Sequence::EffectPost {

// A stretch of colour dispersion on the main camera.
class RgbDispersionPostClip : public BlendingClip<RgbDispersionPostBehaviour> {};

}  // namespace ZentFrame::Sequence::EffectPost
