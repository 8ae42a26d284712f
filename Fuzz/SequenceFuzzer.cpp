// A stored sequence as a package ships it, read by its resource path with every
// track kind of the sequence extensions, then played for a few frames by a
// segmented director. Anything wrong in the file is a SequenceFormatError;
// nothing else may escape the reader.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Sequence/SequenceAssetReader.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Platform/Sequence/TrackReaders.h"
#include "Runtime/SequenceExtensions/Extensions/AdditionalDirector.h"

namespace {

using Platform::Sequence::SequenceAssetReader;

// The extensions' track kinds register while the runtime loads; a fuzz run without them would miss them all.
void RequireExtensionTrackKinds() {
    for (std::string_view kind : {"TimeSegmentationTrack", "AudioTriggerTrack", "EventTriggerTrack", "ColorTriggerTrack",
                                  "RadialBlurPostTrack", "RgbDispersionPostTrack", "BloomAdjusterTrack"}) {
        if (!Platform::Sequence::TrackReaders::Find(kind)) __builtin_trap();
    }
}

void PlayBriefly(std::shared_ptr<Platform::Sequence::SequenceAsset> asset) {
    auto object = Platform::Engine::GameObject::Create("FuzzDirector");
    try {
        auto& director = object->AddComponent<Platform::Sequence::SequenceDirector>();
        director.SetPlayOnAwake(false);
        director.SetAsset(std::move(asset));
        auto& segments = object->AddComponent<ZentFrame::Sequence::Extensions::AdditionalDirector>();
        segments.Play();
        for (int frame = 0; frame < 4; ++frame) Platform::Engine::Engine::Current().Step(0.25f);
    } catch (const std::exception&) {
        // Authoring faults (no first segment, a duplicate name...) are errors of their own.
    }
    Platform::Engine::Object::DestroyImmediate(object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    static const bool ready = [] {
        RequireExtensionTrackKinds();
        std::filesystem::create_directories(FuzzSupport::Scratch() / "resources/Sequences");
        return true;
    }();
    (void)ready;
    FuzzSupport::WriteScratchFile("resources/Sequences/Fuzz.json", FuzzSupport::AsText(data, size));
    std::shared_ptr<Platform::Sequence::SequenceAsset> asset;
    try {
        asset = SequenceAssetReader::Load("Sequences/Fuzz");
    } catch (const Platform::Sequence::SequenceFormatError&) {
        return 0;
    }
    if (asset) PlayBriefly(std::move(asset));
    return 0;
}
