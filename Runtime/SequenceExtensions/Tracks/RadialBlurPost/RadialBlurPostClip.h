#pragma once

#include "Runtime/SequenceExtensions/Tracks/BlendingClip.h"
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostBehaviour.h"

namespace ZentFrame::Sequence::EffectPost {

// A stretch of radial blur on the main camera.
class RadialBlurPostClip : public BlendingClip<RadialBlurPostBehaviour> {};

}  // namespace ZentFrame::Sequence::EffectPost
