#pragma once
// The track of color trigger clips; bound to nothing.

#include "Platform/Sequence/TrackAsset.h"
#include "Runtime/SequenceExtensions/Tracks/ColorTrigger/ColorTriggerClip.h"

namespace ZentFrame::Sequence::Logic {

class ColorTriggerTrack : public Platform::Sequence::TrackOf<ColorTriggerClip> {
public:
    using TrackOf::TrackOf;
    Platform::Sequence::TrackColor EditorColor() const override { return {1.0f, 1.0f, 0.0f}; }
};

}  // namespace ZentFrame::Sequence::Logic
