#pragma once
// TrackAsset: one track of a sequence: a name, its clips in order, the clip
// kind it accepts, what it may be bound to, and the node that mixes its clips.
// The director gives the mixer one input per clip, connects the clips' nodes to
// them (animation tracks wrap each in a clip slot) and sets their weights.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Sequence/GraphHandle.h"
#include "Platform/Sequence/NodeHandle.h"
#include "Platform/Sequence/OutputKind.h"
#include "Platform/Sequence/SequenceClip.h"
#include "Platform/Sequence/TrackColor.h"

namespace Platform::Engine {
class GameObject;
class Object;
}  // namespace Platform::Engine

namespace Platform::Sequence {

class ClipAsset;

class TrackAsset {
public:
    explicit TrackAsset(std::string name = {}) : name_(std::move(name)) {}
    virtual ~TrackAsset() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<SequenceClip>& Clips() const { return clips_; }
    // Adds a clip after the others. std::invalid_argument for an asset of a kind
    // the track does not accept; a missing asset (nullptr) is kept as authored.
    SequenceClip& AddClip(std::shared_ptr<ClipAsset> asset, double start, double duration,
                          std::string displayName = {});
    SequenceClip& ClipAt(std::size_t index) { return clips_.at(index); }

    virtual bool AcceptsClip(const ClipAsset& clip) const = 0;
    // Bound to nothing unless a track kind says otherwise.
    virtual bool AcceptsBinding(const Engine::Object& object) const {
        (void)object;
        return false;
    }
    virtual OutputKind Output() const { return OutputKind::Script; }
    virtual TrackColor EditorColor() const { return {}; }
    // The node that mixes this track's clips, with `inputCount` inputs.
    virtual NodeHandle CreateMixer(const GraphHandle& graph, Engine::GameObject& owner, int inputCount) const;

private:
    std::string name_;
    std::vector<SequenceClip> clips_;
};

// A track kind that accepts only clips whose asset is a TClip.
template <class TClip>
class TrackOf : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    bool AcceptsClip(const ClipAsset& clip) const override { return dynamic_cast<const TClip*>(&clip) != nullptr; }
};

}  // namespace Platform::Sequence
