#pragma once
// TriggerSet: what the audio, event and colour trigger sets share: a table of
// records by segment name loaded from a trigger track, the frame's pass over a
// segment's list, and re-arming.
//
// Callbacks may re-enter (a callback that calls AdditionalDirector::Play runs
// the completion pass of the segment being left and re-arms the one entered,
// or reloads the tables). So every pass works on the list it looked up when it
// began, held by shared ownership, writes fired records back into that same
// list by index, and re-reads each record before testing it. A record whose
// action is running counts as firing: a nested completion pass skips it, so it
// cannot fire itself again without end.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Sequence/SequenceClip.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Extensions/TriggerTargetMissingError.h"

namespace ZentFrame::Sequence::Extensions {

template <class TData, class TClip, class TTrack>
class TriggerSet {
public:
    using List = std::vector<TData>;

    virtual ~TriggerSet() = default;

    // No track: the table keeps what it held. Otherwise rebuilt from the
    // track's clips in order; loading stops quietly at a clip whose asset is
    // missing or of another kind, and a record without a segment is dropped.
    void SetupTriggerData(const TTrack* track) {
        if (!track) return;
        _triggersDic.clear();
        for (const Platform::Sequence::SequenceClip& clip : track->Clips()) {
            auto* asset = dynamic_cast<const TClip*>(clip.asset.get());
            if (!asset) return;
            TData record = asset->trigger;
            record.time = clip.start;
            if (!record.belongsToSegment || record.belongsToSegment->empty()) continue;
            auto& list = _triggersDic[*record.belongsToSegment];
            if (!list) list = std::make_shared<List>();
            list->push_back(std::move(record));
        }
    }

    // Fires every armed record of the segment whose time the director has reached, in list order.
    void UpdateLogic(Platform::Sequence::SequenceDirector& director, const std::string& segment) {
        const std::shared_ptr<List> list = Lookup(segment);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const TData& record = (*list)[i];
            if (record.hasTriggered || director.Time() < record.time) continue;
            FireAndMark(director, *list, i);
        }
    }

    void ResetTrigger(const std::string& segment) {
        const std::shared_ptr<List> list = Lookup(segment);
        if (!list) return;
        for (TData& record : *list) record.hasTriggered = false;
    }

    // Re-arming only reads the table, so it is walked directly.
    void ResetAllTriggers() {
        for (const auto& entry : _triggersDic) ResetTrigger(entry.first);
    }

protected:
    // The action of one record; throws TriggerTargetMissingError when its target resolves to nothing.
    virtual void Fire(Platform::Sequence::SequenceDirector& director, const TData& record) = 0;

    std::shared_ptr<List> Lookup(const std::string& segment) {
        auto it = _triggersDic.find(segment);
        _triggersCache = it == _triggersDic.end() ? nullptr : it->second;
        return _triggersCache;
    }

    // Fires a copy of record `index` and, when its action returns, writes it back marked fired.
    void FireAndMark(Platform::Sequence::SequenceDirector& director, List& list, std::size_t index) {
        TData record = list[index];
        {
            FiringMark mark(*this, list, index);
            Fire(director, record);
        }
        record.hasTriggered = true;
        list[index] = std::move(record);
    }

    bool IsFiring(const List& list, std::size_t index) const {
        return std::find(_firing.begin(), _firing.end(), FiringEntry{&list, index}) != _firing.end();
    }

    // Resolves through the director's graph; the reference's default when there is no graph.
    static const Platform::Sequence::IExposedReferenceTable* ResolverOf(
        const Platform::Sequence::SequenceDirector& director) {
        const Platform::Sequence::GraphHandle graph = director.Graph();
        return graph.IsValid() ? graph.Resolver() : nullptr;
    }

    std::map<std::string, std::shared_ptr<List>> _triggersDic;
    std::shared_ptr<List> _triggersCache = std::make_shared<List>();

private:
    struct FiringEntry {
        const List* list;
        std::size_t index;
        bool operator==(const FiringEntry&) const = default;
    };
    struct FiringMark {
        FiringMark(TriggerSet& set, const List& list, std::size_t index) : owner(set) {
            owner._firing.push_back({&list, index});
        }
        ~FiringMark() { owner._firing.pop_back(); }
        FiringMark(const FiringMark&) = delete;
        FiringMark& operator=(const FiringMark&) = delete;
        TriggerSet& owner;
    };

    std::vector<FiringEntry> _firing;
};

}  // namespace ZentFrame::Sequence::Extensions
