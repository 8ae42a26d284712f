#pragma once
// Base of the clips that only carry authored data for the directors: no clip
// capabilities, and the null node in the evaluation graph, so they contribute
// nothing to playback.

#include "Platform/Sequence/ClipAsset.h"

namespace ZentFrame::Sequence::Logic {

class DataOnlyClip : public Platform::Sequence::ClipAsset {
public:
    Platform::Sequence::ClipCapabilities Capabilities() const override {
        return Platform::Sequence::ClipCapabilities::None;
    }
    Platform::Sequence::NodeHandle CreateNode(const Platform::Sequence::GraphHandle&,
                                              Platform::Engine::GameObject&) const override {
        return Platform::Sequence::NodeHandle::Null();
    }
};

}  // namespace ZentFrame::Sequence::Logic
