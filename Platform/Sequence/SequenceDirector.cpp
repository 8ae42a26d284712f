/*
 * Runs a director's clock and keeps the evaluation graph that goes with its asset. OnEnable hooks
 * Tick into the engine's frame; Tick moves the time on, applies the wrap mode and passes to
 * EvaluateGraph, which Evaluate also uses with a delta of 0. The graph is set only in EnsureGraph
 * and given up only in ReleaseGraph, and the other methods go through that pair. ReadFields fills
 * the same state from scene data and must have the asset before the bindings, which are looked up
 * by track name.
 */
#include "Platform/Sequence/SequenceDirector.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/SceneLoadContext.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Json/JsonFields.h"
#include "Platform/Sequence/EvaluationGraph.h"
#include "Platform/Sequence/SequenceAsset.h"
#include "Platform/Sequence/SequenceAssetReader.h"
#include "Platform/Sequence/SequenceError.h"
#include "Platform/Sequence/TrackAsset.h"

namespace Platform::Sequence {

ENGINE_REGISTER_COMPONENT(SequenceDirector, "SequenceDirector");

SequenceDirector::SequenceDirector() = default;

SequenceDirector::~SequenceDirector() { ReleaseGraph(); }

void SequenceDirector::OnEnable() {
    // The callback holds a Ref instead of the bare pointer, and does nothing once the Ref yields
    // no director.
    Engine::Ref<SequenceDirector> self(this);
    stage_ = Engine::Engine::Current().AddFrameStage(Engine::FrameStage::Sequence, [self] {
        SequenceDirector* director = self.Get();
        if (!director) return;
        try {
            director->Tick();
        } catch (const std::exception& error) {
            Engine::Log::Error("[SequenceDirector] evaluation on '" + director->Name() + "' failed: " + error.what());
        }
    });
    // In edit mode the stage is added but playback waits for a call to Play. A director that was
    // playing when disabled is left to go on.
    if (playOnAwake_ && Engine::Engine::Current().IsPlaying() && state_ != PlayState::Playing) Play();
}

void SequenceDirector::OnDisable() {
    // Only the stage is removed. State, time and graph stay, so enabling the director again
    // resumes where it was.
    if (stage_) Engine::Engine::Current().RemoveFrameStage(*stage_);
    stage_.reset();
}

void SequenceDirector::OnDestroy() { ReleaseGraph(); }

void SequenceDirector::SetAsset(std::shared_ptr<DirectorAsset> asset) {
    // Setting the same asset again keeps the built graph. A different one is taken up at the
    // current time_, which is not reset.
    if (asset == asset_) return;
    ReleaseGraph();
    asset_ = std::move(asset);
    if (state_ == PlayState::Playing) EnsureGraph();  // a playing director goes on with the new asset
}

void SequenceDirector::Play() {
    if (!asset_) return;  // nothing to play
    EnsureGraph();
    state_ = PlayState::Playing;
}

void SequenceDirector::Pause() { state_ = PlayState::Paused; }

void SequenceDirector::Stop() {
    state_ = PlayState::Paused;
    time_ = 0.0;
    ReleaseGraph();
}

void SequenceDirector::Evaluate() {
    // Builds the graph on demand, so this works without Play; with no asset there is still no
    // graph and EvaluateGraph returns at once.
    EnsureGraph();
    EvaluateGraph(0.0f, Duration());
}

void SequenceDirector::RebuildGraph() {
    ReleaseGraph();
    EnsureGraph();
}

double SequenceDirector::Duration() const { return asset_ ? asset_->Duration() : 0.0; }

GraphHandle SequenceDirector::Graph() const { return graph_ ? GraphHandle(graph_) : GraphHandle(); }

void SequenceDirector::EnsureGraph() {
    if (graph_ || !asset_) return;
    auto graph = EvaluationGraph::Create(this);
    // A graph that fails halfway is torn down before the exception goes on. graph_ is set only
    // after Populate succeeds, so no half-built graph is ever evaluated by Tick.
    try {
        asset_->Populate(*graph, *this);
    } catch (...) {
        graph->DestroyAll();
        throw;
    }
    graph_ = std::move(graph);
}

void SequenceDirector::ReleaseGraph() {
    if (!graph_) return;
    // Kept alive while the behaviours hear of their nodes' end; invalid for every handle afterwards.
    std::shared_ptr<EvaluationGraph> graph = std::move(graph_);
    // graph_ is already empty here, so a behaviour that calls Stop from OnNodeDestroy returns at
    // the check above and does not start a second teardown.
    graph->DestroyAll();
}

void SequenceDirector::Tick() {
    if (state_ != PlayState::Playing || !graph_) return;
    const float deltaTime = Engine::Engine::Current().DeltaTime();
    // The first root sets the pace; a graph without roots runs at speed 1.
    const double speed = graph_->RootCount() > 0 ? graph_->Root(0).Speed() : 1.0;
    time_ += static_cast<double>(deltaTime) * speed;
    const double duration = Duration();
    // With duration 4, time 3.9 and a step of 0.3 the time becomes 4.2: Hold sets it to 4, Loop to
    // 0.2, and None stops, which sets it to 0 and releases the graph, so nothing is left to
    // evaluate. Loop treats a zero duration apart because fmod by zero gives NaN.
    if (time_ >= duration) {
        switch (wrapMode_) {
            case DirectorWrapMode::Hold: time_ = duration; break;
            case DirectorWrapMode::Loop: time_ = duration > 0.0 ? std::fmod(time_, duration) : 0.0; break;
            case DirectorWrapMode::None: Stop(); return;
        }
    }
    EvaluateGraph(deltaTime, duration);
}

void SequenceDirector::EvaluateGraph(float deltaTime, double duration) {
    if (!graph_) return;
    std::shared_ptr<EvaluationGraph> graph = graph_;  // a behaviour may stop the director
    if (graph->RootCount() > 0) graph->Root(0).SetTime(time_);
    graph->Evaluate(time_, duration, deltaTime);
}

void SequenceDirector::SetGenericBinding(const TrackAsset& track, Engine::Object* object) {
    // A null object skips the check and is stored, which undoes an earlier binding. Entries are
    // keyed by the track's address, so two tracks of the same name keep separate bindings.
    if (object && !track.AcceptsBinding(*object)) {
        throw std::invalid_argument("track \"" + track.Name() + "\" cannot be bound to " + object->Name());
    }
    bindings_[&track] = Engine::Ref<Engine::Object>(object);
    if (graph_) graph_->RetargetOutputs(track, object);
}

Engine::Object* SequenceDirector::GetGenericBinding(const TrackAsset& track) const {
    auto it = bindings_.find(&track);
    return it == bindings_.end() ? nullptr : it->second.Get();
}

const TrackAsset* SequenceDirector::FindTrack(std::string_view name) const {
    // Only a SequenceAsset can be searched by track name; another kind of DirectorAsset yields
    // nullptr. The plain pointer returned does not keep the track alive.
    auto sequence = std::dynamic_pointer_cast<SequenceAsset>(asset_);
    if (!sequence) return nullptr;
    for (int i = 0; i < sequence->OutputTrackCount(); ++i) {
        const std::shared_ptr<TrackAsset> track = sequence->GetOutputTrack(i);
        if (track->Name() == name) return track.get();
    }
    return nullptr;
}

void SequenceDirector::SetReferenceValue(std::string name, Engine::Object* object) {
    references_[std::move(name)] = Engine::Ref<Engine::Object>(object);
}

void SequenceDirector::ClearReferenceValue(const std::string& name) { references_.erase(name); }

std::optional<Engine::Ref<Engine::Object>> SequenceDirector::GetReferenceValue(std::string_view name) const {
    auto it = references_.find(name);
    // An unknown name gives nullopt, while a name set to a null object gives a Ref that holds
    // nothing, so callers can tell the two apart.
    if (it == references_.end()) return std::nullopt;
    return it->second;
}

void SequenceDirector::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) {
    try {
        // Only field errors are translated; a SequenceFormatError from loading the asset or an
        // invalid_argument from SetGenericBinding passes through as it is.
        ReadFields(fields, context);
    } catch (const Json::JsonFieldError& error) {
        throw Engine::SceneLoadError(std::string("SequenceDirector field ") + error.what());
    }
}

void SequenceDirector::ReadFields(const nlohmann::json& fields, Engine::SceneLoadContext& context) {
    using Json::JsonFields;
    // An absent "playOnAwake" or "asset" keeps the present value, whereas an absent "wrapMode"
    // goes back to Hold.
    playOnAwake_ = JsonFields::Flag(fields, "playOnAwake", playOnAwake_);
    if (JsonFields::Present(fields, "asset")) {
        const std::string path = JsonFields::Text(fields, "asset");
        auto asset = SequenceAssetReader::Load(path);
        if (!asset) throw Engine::SceneLoadError("SequenceDirector: no sequence \"" + path + "\"");
        asset_ = std::move(asset);
    }
    for (const auto& [name, id] : JsonFields::Object(fields, "references").items()) {
        SetReferenceValue(name, context.Object(id).Get());
    }
    for (const auto& [trackName, target] : JsonFields::Object(fields, "bindings").items()) {
        const TrackAsset* track = FindTrack(trackName);
        if (!track) throw Engine::SceneLoadError("SequenceDirector: no track \"" + trackName + "\" to bind");
        if (!target.is_object()) {
            throw Engine::SceneLoadError("SequenceDirector: the binding of \"" + trackName + "\" must be an object");
        }
        Engine::Object* object = nullptr;
        // "component" wins when both keys are given; with neither, a null id goes to
        // context.Object.
        if (JsonFields::Present(target, "component")) {
            object = context.Component<Engine::Component>(target.at("component")).Get();
        } else {
            object = context.Object(target.value("object", nlohmann::json())).Get();
        }
        SetGenericBinding(*track, object);
    }
    const std::string mode = JsonFields::Text(fields, "wrapMode", "Hold");
    if (mode == "Hold") {
        wrapMode_ = DirectorWrapMode::Hold;
    } else if (mode == "Loop") {
        wrapMode_ = DirectorWrapMode::Loop;
    } else if (mode == "None") {
        wrapMode_ = DirectorWrapMode::None;
    } else {
        throw Engine::SceneLoadError("SequenceDirector: unknown wrapMode \"" + mode + "\"");
    }
}

}  // namespace Platform::Sequence
