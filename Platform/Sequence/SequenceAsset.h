#pragma once
// SequenceAsset: an authored sequence: output tracks in order, each with its
// clips. A plain value held by shared_ptr (it may outlive any one engine).
//
// Its graph: one root node with one input per track (the track's output's
// source port). Input i of the root carries track i's mixer; for an animation
// track it carries two animation stages above the mixer, whose inputs are clip
// slots wrapping the clip nodes:
//   root -[i]-> stage -[0]-> stage -[0]-> animation mixer -[j]-> slot -[0]-> clip node j

#include <memory>
#include <string>
#include <vector>

#include "Platform/Sequence/DirectorAsset.h"

namespace Platform::Sequence {

class TrackAsset;

class SequenceAsset : public DirectorAsset {
public:
    explicit SequenceAsset(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    int OutputTrackCount() const { return static_cast<int>(tracks_.size()); }
    std::shared_ptr<TrackAsset> GetOutputTrack(int index) const { return tracks_.at(static_cast<std::size_t>(index)); }
    void AddTrack(std::shared_ptr<TrackAsset> track);
    template <class T, class... Args>
    std::shared_ptr<T> CreateTrack(Args&&... args) {
        auto track = std::make_shared<T>(std::forward<Args>(args)...);
        AddTrack(track);
        return track;
    }

    // The latest clip end of any track (0 for none).
    double Duration() const override;
    void Populate(EvaluationGraph& graph, SequenceDirector& director) const override;

private:
    std::string name_;
    std::vector<std::shared_ptr<TrackAsset>> tracks_;
};

}  // namespace Platform::Sequence
