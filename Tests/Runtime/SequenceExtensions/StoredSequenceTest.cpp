// Sequences stored as JSON and named by a scene: the reader, every track kind
// of the extensions, and a scene whose segmented director plays one.

#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Engine/EngineCore.h"
#include "Platform/Sequence/AnimationTrack.h"
#include "Platform/Sequence/SequenceAssetReader.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Extensions/AdditionalDirector.h"
#include "Runtime/SequenceExtensions/Tracks/BloomAdjuster/BloomAdjusterTrack.h"
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostTrack.h"
#include "Runtime/SequenceExtensions/Tracks/TimeSegmentation/TimeSegmentationTrack.h"
#include "Tests/Support/ScratchFolder.h"
#include "Tests/Support/TriggerRecorder.h"

namespace SequenceTests {
namespace {

using namespace Platform::Engine;
using namespace ZentFrame::Sequence;
using nlohmann::json;
using Platform::Sequence::SequenceAssetReader;
using Platform::Sequence::SequenceFormatError;

// Lets scene documents create the recorder by this type name, as the last test does.
ENGINE_REGISTER_COMPONENT(TestSupport::TriggerRecorder, "TestSupport.TriggerRecorder");

// Shared by the reader test, which checks its fields, and by the scene test, which plays it. Intro
// runs from 0 to 0.25 and jumps to the segment Groove, which loops from 0.25 to 0.75. The triggers
// belong to Groove and use the exposed name "Game", which a scene has to bind to an object.
// Changing a time, a track's position or a trigger here alters the expected values in both tests.
const json Groove = json::parse(R"({
  "name": "Groove",
  "tracks": [
    { "kind": "TimeSegmentationTrack", "name": "Segments", "clips": [
        { "name": "Intro", "start": 0, "duration": 0.25, "asset": { "mode": "Jump", "next": "Groove", "isFirst": true } },
        { "name": "Groove", "start": 0.25, "duration": 0.5, "asset": { "mode": "Loop" } } ] },
    { "kind": "EventTriggerTrack", "name": "Events", "clips": [
        { "start": 0.5, "duration": 0.1, "asset": { "boundObject": "Game", "methodName": "Beat",
                                                     "parameter": "groove", "belongsToSegment": "Groove" } } ] },
    { "kind": "ColorTriggerTrack", "name": "Colours", "clips": [
        { "start": 0.25, "duration": 0.1, "asset": { "boundObject": "Game", "methodName": "Flash",
                                                      "color": [0.25, 0.5, 0.5], "intensity": 1,
                                                      "belongsToSegment": "Groove" } } ] },
    { "kind": "AnimationTrack", "name": "Target", "clips": [
        { "name": "Sway", "start": 0, "duration": 1, "easeIn": 0.5,
          "asset": { "clip": "Sway", "curves": { "x": [ { "time": 0, "value": 0 }, { "time": 1, "value": 2 } ] } } } ] },
    { "kind": "RadialBlurPostTrack", "name": "Blur", "clips": [
        { "start": 0, "duration": 1, "asset": { "center": [0.25, 0.75], "iterations": 6.0, "orderOffset": -2147483648 } } ] },
    { "kind": "BloomAdjusterTrack", "name": "Bloom", "clips": [
        { "start": 0, "duration": 1, "asset": { "tint": [1, 0, 0, 1] } } ] }
  ]
})");

// Reads the shared document and checks selected clips by casting their assets to the types of the
// extensions. A failed cast gives null, so each one is asserted before its fields are read.
TEST(StoredSequence, EveryTrackKindReadsItsClips) {
    Engine engine;
    const auto asset = SequenceAssetReader::FromJson(Groove);
    // Tracks keep the order of the document, and the indices used below rely on it: 0 is the
    // segment track, 3 the animation, 4 the radial blur and 5 the bloom.
    ASSERT_EQ(asset->OutputTrackCount(), 6);
    const auto& segments = asset->GetOutputTrack(0)->Clips();
    // An assertion and not an expectation, because the lines below index both clips.
    ASSERT_EQ(segments.size(), 2u);
    auto* intro = dynamic_cast<Logic::TimeSegmentationClip*>(segments[0].asset.get());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->segment.mode, Extensions::TimeSegmentMode::Jump);
    EXPECT_EQ(intro->segment.next, "Groove");
    EXPECT_TRUE(intro->segment.isFirst);
    EXPECT_EQ(segments[1].displayName, "Groove");
    // Clips are stored with a start and a duration, so the end is 0.25 + 0.5.
    EXPECT_EQ(segments[1].End(), 0.75);

    auto* target = dynamic_cast<Platform::Sequence::AnimationTrack*>(asset->GetOutputTrack(3).get());
    ASSERT_NE(target, nullptr);
    // The document calls this value "easeIn" and gives it beside the start and the duration,
    // outside the clip's "asset" object, so it is found on the clip itself.
    EXPECT_EQ(target->Clips()[0].easeInDuration, 0.5);
    auto* blur = dynamic_cast<EffectPost::RadialBlurPostClip*>(asset->GetOutputTrack(4)->Clips()[0].asset.get());
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->properties.iterations, 6) << "a whole number written with a fraction part";
    // Written as a subtraction because 2147483648 does not fit a 32-bit int and its negation would
    // therefore have a wider type.
    EXPECT_EQ(blur->properties.orderOffset, -2147483647 - 1) << "the field's whole range";
    EXPECT_EQ(blur->properties.intensity, 0.2f) << "a field left out keeps the clip's default";
    auto* bloom = dynamic_cast<Volumes::BloomAdjusterClip*>(asset->GetOutputTrack(5)->Clips()[0].asset.get());
    ASSERT_NE(bloom, nullptr);
    EXPECT_EQ(bloom->properties.tint, (Platform::Math::Color{1, 0, 0, 1}));
}

TEST(StoredSequence, MalformedDocumentsSayWhere) {
    // Each document is valid JSON, so the failure has to come from the sequence reader. The
    // message is a part of the expected text, mostly with the track and clip index that locate the
    // fault. The numbers sit just outside one rule at a time: 1e10 is whole but too large for 32
    // bits, 2.5 is in range but not whole, -2147483649 is one below the smallest value, and 1e39
    // fits a double but exceeds the largest 32-bit float, about 3.4e38.
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        {R"([1, 2])", "must be a JSON object"},
        {R"({"tracks": [{"kind": "NoSuchTrack"}]})", "track 0: unknown track kind \"NoSuchTrack\""},
        {R"({"tracks": [{"kind": "TimeSegmentationTrack", "clips": [{"start": 0}]}]})", "track 0: clip 0:"},
        {R"({"tracks": [{"kind": "TimeSegmentationTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"mode": "Sideways"}}]}]})", "unknown segment mode \"Sideways\""},
        {R"({"tracks": [{"kind": "BloomAdjusterTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"tint": [1]}}]}]})", "track 0: clip 0: \"tint\":"},
        // Fields of the wrong kind are named, never the JSON library's own exception.
        {R"({"name": 0})", "\"name\" must be a text"},
        {R"({"tracks": {}})", "\"tracks\" must be a list"},
        {R"({"tracks": [7]})", "track 0: must be an object"},
        {R"({"tracks": [{"kind": 3}]})", "track 0: \"kind\" must be a text"},
        {R"({"tracks": [{"kind": "EventTriggerTrack", "name": []}]})", "track 0: \"name\" must be a text"},
        {R"({"tracks": [{"kind": "EventTriggerTrack", "clips": [{"start": "0", "duration": 1}]}]})",
         "track 0: clip 0: \"start\" must be a finite number"},
        {R"({"tracks": [{"kind": "EventTriggerTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"completeTrigger": "yes"}}]}]})", "track 0: clip 0: \"completeTrigger\" must be true or false"},
        {R"({"tracks": [{"kind": "AudioTriggerTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"audioClip": {"name": 5}}}]}]})", "track 0: clip 0: \"name\" must be a text"},
        {R"({"tracks": [{"kind": "AnimationTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"curves": {"x": 4}}}]}]})", "track 0: clip 0: \"curves\": \"x\":"},
        // Integer fields take whole numbers within 32 bits; float fields finite 32-bit floats.
        {R"({"tracks": [{"kind": "RadialBlurPostTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"orderOffset": 1e10}}]}]})",
         "track 0: clip 0: \"orderOffset\" must be a whole number from -2147483648 to 2147483647"},
        {R"({"tracks": [{"kind": "RadialBlurPostTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"iterations": 2.5}}]}]})", "track 0: clip 0: \"iterations\" must be a whole number"},
        {R"({"tracks": [{"kind": "RadialBlurPostTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"intensity": 1e39}}]}]})", "\"intensity\" must be a number within the range of a 32-bit float"},
        {R"({"tracks": [{"kind": "RgbDispersionPostTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"orderOffset": -2147483649}}]}]})", "track 0: clip 0: \"orderOffset\" must be a whole number"},
        {R"({"tracks": [{"kind": "RgbDispersionPostTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"direction": "left"}}]}]})", "\"direction\" must be a number within the range of a 32-bit float"},
        {R"({"tracks": [{"kind": "ColorTriggerTrack", "clips": [{"start": 0, "duration": 1,
             "asset": {"intensity": -1e300}}]}]})", "\"intensity\" must be a number within the range of a 32-bit float"},
    };
    for (const auto& c : cases) {
        // Names the document in a failure, since all cases share the same checks.
        SCOPED_TRACE(c.document);
        try {
            SequenceAssetReader::FromJson(json::parse(c.document));
            // Reached when the reader accepts the document. The failure is recorded without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const SequenceFormatError& error) {
            // Other exception types are not caught here and fail the test, which holds the reader
            // to its own error type even where the JSON library would throw. The message is
            // searched for a part, so text around it may vary.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// The sequence components' scene fields: one of the wrong kind is a load error naming it.
TEST(StoredSequence, SceneFieldsOfTheWrongKindAreNamed) {
    // Unlike the reader's errors, these are looked for in the log and not caught as exceptions:
    // the load reports a bad field there and returns. The expected text names both the component
    // and the field, except for the entry inside an audio source group.
    const struct {
        const char* component;
        const char* fields;
        const char* error;
    } cases[] = {
        {"SequenceDirector", R"({"playOnAwake": "yes"})", "SequenceDirector field \"playOnAwake\" must be true or false"},
        {"SequenceDirector", R"({"asset": 5})", "SequenceDirector field \"asset\" must be a text"},
        {"SequenceDirector", R"({"references": []})", "SequenceDirector field \"references\" must be an object"},
        {"SequenceDirector", R"({"wrapMode": 1})", "SequenceDirector field \"wrapMode\" must be a text"},
        {"ZentFrame.Sequence.Extensions.BgmDirector", R"({"fadeDuration": "slow"})",
         "BgmDirector field \"fadeDuration\" must be a number within the range of a 32-bit float"},
        {"ZentFrame.Sequence.Extensions.BgmDirector", R"({"fadeDuration": 1e39})", "BgmDirector field \"fadeDuration\""},
        {"ZentFrame.Sequence.Extensions.BgmDirector", R"({"fadeInCurve": 3})", "BgmDirector field \"fadeInCurve\":"},
        {"ZentFrame.Sequence.Extensions.BgmDirector", R"({"audioSourceGroups": {}})",
         "BgmDirector field \"audioSourceGroups\" must be a list"},
        {"ZentFrame.Sequence.Extensions.BgmDirector", R"({"audioSourceGroups": [3]})",
         "an audio source group must be an object"},
    };
    LogCapture log;
    Engine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Without this a message left by an earlier case could satisfy the check of a later one,
        // as two of them concern "fadeDuration".
        log.Clear();
        // Builds a scene with one object and one component. The raw strings are cut open around
        // the type name and the fields, so the fields must be a complete JSON object for the
        // result to parse.
        SceneManager::LoadSceneFromJson(json::parse(std::string(R"({"name": "S", "objects": [{"id": 1, "name": "o",
            "components": [{"type": ")") + c.component + R"(", "fields": )" + c.fields + "}]}]}"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
}

// Follows a stored sequence the whole way: from a file under the resource root, through a scene
// that names it, to the trigger calls made while it plays.
TEST(StoredSequence, ASceneNamesItsSequenceByResourcePathAndPlaysIt) {
    TestSupport::ScratchFolder resources("stored-sequence");
    std::filesystem::create_directories(resources.Path() / "Sequences");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the scene asks for it.
    std::ofstream(resources.Path() / "Sequences/Groove.json") << Groove.dump();
    // The root is shared by the whole process, so the old value is kept and put back after the
    // engine is gone.
    const auto previousRoot = Resources::Root();
    Resources::SetRoot(resources.Path());

    // Declared outside the block so that it also captures what is logged while the engine shuts
    // down, and can be checked afterwards.
    LogCapture log;
    {
        Engine engine;
        // The asset is named relative to the resource root and without its .json ending. The
        // "references" entry binds the exposed name "Game" to object 1, which carries the
        // recorder, so the triggers reach it. Playing on awake is off, which leaves the start to
        // the segmented director.
        SceneManager::LoadSceneFromJson(json::parse(R"({ "name": "Stage", "objects": [
          { "id": 1, "name": "Game", "components": [ { "type": "TestSupport.TriggerRecorder", "id": 10 } ] },
          { "id": 2, "name": "Director", "components": [
              { "type": "SequenceDirector", "id": 20, "fields": {
                  "asset": "Sequences/Groove", "playOnAwake": false, "references": { "Game": 1 } } },
              { "type": "ZentFrame.Sequence.Extensions.AdditionalDirector", "id": 21 } ] }
        ] })"));
        auto director = FindObjectOfType<Extensions::AdditionalDirector>();
        auto recorder = FindObjectOfType<TestSupport::TriggerRecorder>();
        ASSERT_TRUE(director && recorder);
        // Starts Intro, the segment marked as first in the document.
        director->Play();
        // Sixteen frames of 1/8 second. Intro's end at 0.25 is handled in frame 3, so Flash first
        // fires in frame 4 and Beat in frame 5. Groove lasts four frames, so it wraps in frames 7,
        // 11 and 15, each time with a Flash, and Beat follows two frames later in 9 and 13. That
        // makes four flashes and three beats.
        for (int frame = 0; frame < 16; ++frame) engine.Step(0.125f);
        // The document stores the colour 0.25, 0.5, 0.5 with intensity 1. The recorded values are
        // twice that, 0.5, 1, 1, as an intensity of 1 doubles the colour, and the alpha left out
        // of the document arrives as 1.
        EXPECT_EQ(recorder->Calls(),
                  (std::vector<std::string>{"Flash:0.5,1,1,1", "Beat:groove", "Flash:0.5,1,1,1", "Beat:groove",
                                            "Flash:0.5,1,1,1", "Beat:groove", "Flash:0.5,1,1,1"}))
            << "two seconds: the intro, then four grooves from their start";
    }
    Resources::SetRoot(previousRoot);
    // The scene has no camera and binds neither the animation nor the bloom track, so an empty
    // error list also shows that these tracks stay quiet without a target. The streamed text is
    // evaluated only if the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << log.AllLines().front();
}

}  // namespace
}  // namespace SequenceTests
