#pragma once
// SequenceDirector: plays a DirectorAsset on a scene object. Play (nothing
// without an asset) builds the evaluation graph if there is none; nothing
// evaluates until the next frame. Pause keeps the graph and the time; Stop releases the graph and sets the
// time to 0. Changing the asset releases the graph (a playing director builds
// the new asset's graph and plays on).
//
// Every frame, in the engine's sequence stage, a playing director advances its
// time by the frame's delta time times its root node's speed, wraps at the
// asset's duration (DirectorWrapMode) and evaluates its graph. It runs in edit
// mode too. Evaluate() evaluates at the current time without advancing it.
//
// Tracks are bound to scene objects (SetGenericBinding; a built graph's outputs
// follow at once) and exposed references resolve through its table
// (SetReferenceValue) whenever they are resolved.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Sequence/DirectorAsset.h"
#include "Platform/Sequence/DirectorWrapMode.h"
#include "Platform/Sequence/GraphHandle.h"
#include "Platform/Sequence/IExposedReferenceTable.h"
#include "Platform/Sequence/PlayState.h"

namespace Platform::Sequence {

class EvaluationGraph;
class TrackAsset;

class SequenceDirector : public Engine::Component, public IExposedReferenceTable {
public:
    SequenceDirector();
    ~SequenceDirector() override;

    bool RunInEditMode() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<DirectorAsset>& Asset() const { return asset_; }
    void SetAsset(std::shared_ptr<DirectorAsset> asset);

    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    DirectorWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(DirectorWrapMode mode) { wrapMode_ = mode; }

    void Play();
    void Pause();
    void Stop();
    void Evaluate();
    // Throws away the graph and builds a new one (the state is kept).
    void RebuildGraph();
    PlayState State() const { return state_; }

    double Time() const { return time_; }
    void SetTime(double time) { time_ = time; }
    double Duration() const;

    // Invalid while no graph is built.
    GraphHandle Graph() const;

    void SetGenericBinding(const TrackAsset& track, Engine::Object* object);
    Engine::Object* GetGenericBinding(const TrackAsset& track) const;

    void SetReferenceValue(std::string name, Engine::Object* object);
    void ClearReferenceValue(const std::string& name);
    std::optional<Engine::Ref<Engine::Object>> GetReferenceValue(std::string_view name) const override;

    // The asset's track of that name (the first), or nullptr.
    const TrackAsset* FindTrack(std::string_view name) const;

    // Scene fields: "asset" (a resource path read by SequenceAssetReader),
    // "playOnAwake" (bool), "wrapMode" ("Hold", "Loop", "None"), "references"
    // ({exposed name: object id}), "bindings" ({track name: {"object": id} or
    // {"component": id}}).
    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;

private:
    void ReadFields(const nlohmann::json& fields, Engine::SceneLoadContext& context);
    void EnsureGraph();
    void ReleaseGraph();
    void Tick();
    // `duration` is the asset's, which the caller has at hand.
    void EvaluateGraph(float deltaTime, double duration);

    std::shared_ptr<DirectorAsset> asset_;
    std::shared_ptr<EvaluationGraph> graph_;
    bool playOnAwake_ = true;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::Hold;
    PlayState state_ = PlayState::Paused;
    double time_ = 0.0;
    std::optional<std::uint64_t> stage_;
    std::map<const TrackAsset*, Engine::Ref<Engine::Object>> bindings_;
    std::map<std::string, Engine::Ref<Engine::Object>, std::less<>> references_;
};

}  // namespace Platform::Sequence
