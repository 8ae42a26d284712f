/*
 * Checks and appends a track's clips, and supplies the plain mixer node for track kinds that do
 * not override CreateMixer.
 */
#include "Platform/Sequence/TrackAsset.h"

#include <stdexcept>

#include "Platform/Sequence/ClipAsset.h"

namespace Platform::Sequence {

SequenceClip& TrackAsset::AddClip(std::shared_ptr<ClipAsset> asset, double start, double duration,
                                  std::string displayName) {
    if (asset && !AcceptsClip(*asset)) {
        throw std::invalid_argument("track \"" + name_ + "\" does not accept this kind of clip");
    }
    // Written as a negated comparison so that NaN is refused as well.
    if (!(duration >= 0.0)) throw std::invalid_argument("a clip's duration must be zero or more");
    SequenceClip clip;
    clip.asset = std::move(asset);
    clip.displayName = std::move(displayName);
    clip.start = start;
    clip.duration = duration;
    clips_.push_back(std::move(clip));
    // Refers into the clips_ vector, so finish with it before the next AddClip, which may
    // reallocate.
    return clips_.back();
}

NodeHandle TrackAsset::CreateMixer(const GraphHandle& graph, Engine::GameObject&, int inputCount) const {
    return graph.CreateMixer(inputCount);
}

}  // namespace Platform::Sequence
