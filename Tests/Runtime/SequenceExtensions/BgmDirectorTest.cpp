/*
 * Checks how a BgmDirector mutes and fades a set of AudioSources, by reading mute flags and
 * volumes after calls and engine steps. The fixture builds the sources first and a test then calls
 * Wake, because the sources are collected and the groups indexed while the component wakes. From
 * there SwitchGroup changes the mute flags at once, whereas Fade only starts a fade that later
 * engine steps apply to the volumes. The last test takes the same path from a scene document
 * instead of the fixture.
 */
#include <gtest/gtest.h>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Engine/EngineCore.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Extensions/BgmDirector.h"
#include "Tests/Support/ConfiguredComponent.h"
#include "Tests/Support/SequenceBuilder.h"

namespace SequenceTests {
namespace {

using namespace Platform::Engine;
using Platform::Audio::AudioSource;
using Platform::Math::AnimationCurve;
using Platform::Sequence::PlayState;
using Platform::Sequence::SequenceDirector;
using ZentFrame::Sequence::Extensions::AudioSourceGroup;
using ZentFrame::Sequence::Extensions::BgmDirector;
using FadeType = BgmDirector::FadeType;

// A music object with sources "Drums" (on it), "Bass" and "Keys" (children),
// and "Spare" on an inactive child; groups "Rhythm" (Drums, Bass) and
// "Melody" (Bass, Keys).
class BgmTest : public ::testing::Test {
protected:
    BgmTest() {
        music = GameObject::Create("Music");
        drums = &music->AddComponent<AudioSource>();
        bass = &Child("Bass");
        keys = &Child("Keys");
        spare = &Child("Spare");
        // Has to happen before Wake, since a source is collected only if its object is active at
        // that moment.
        spare->gameObject().SetActive(false);
    }

    AudioSource& Child(const std::string& name) {
        auto child = GameObject::Create(name);
        child->SetParent(music);
        return child->AddComponent<AudioSource>();
    }

    // An empty list selects the two default groups, so this helper cannot produce a director
    // without groups. The curves end at different values, 1 for the fade in and 0.5 for the fade
    // out, so a volume tells which one was applied.
    BgmDirector& Wake(float fadeDuration = 0.5f, std::vector<AudioSourceGroup> groups = {}) {
        if (groups.empty()) groups = {{"Rhythm", {drums, bass}}, {"Melody", {bass, keys}}};
        return TestSupport::AddConfigured<BgmDirector>(*music, [&](BgmDirector& bgm) {
            bgm.SetFadeDuration(fadeDuration);
            bgm.SetFadeInCurve(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
            bgm.SetFadeOutCurve(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
            bgm.SetAudioSourceGroups(std::move(groups));
        });
    }

    // Expected lists in the tests follow this order: drums, bass, keys, spare.
    std::vector<bool> Muted() const { return {drums->Mute(), bass->Mute(), keys->Mute(), spare->Mute()}; }

    // Members are destroyed in reverse order, so the log outlives the engine.
    LogCapture log;
    Engine engine;
    Ref<GameObject> music;
    AudioSource* drums = nullptr;
    AudioSource* bass = nullptr;
    AudioSource* keys = nullptr;
    AudioSource* spare = nullptr;
};

TEST_F(BgmTest, WakingPausesTheDirectorAndCollectsTheActiveSources) {
    auto& director = music->AddComponent<SequenceDirector>();
    director.SetAsset(TestSupport::SequenceBuilder().Segment("A", 0.0, 4.0, TestSupport::SequenceBuilder::Mode::None).Build());
    // Started before Wake, so the paused state checked below comes from the BgmDirector waking up.
    director.Play();
    auto& bgm = Wake();
    EXPECT_EQ(director.State(), PlayState::Paused);
    EXPECT_EQ(bgm.AudioSources(), (std::vector<Ref<AudioSource>>{drums, bass, keys}));
    bgm.Play();
    engine.Step(0.25f);
    EXPECT_EQ(director.Time(), 0.25);
}

TEST_F(BgmTest, SwitchGroupLeavesOnlyTheNamedGroupAudible) {
    auto& bgm = Wake();
    bgm.SwitchGroup("Rhythm");
    EXPECT_EQ(Muted(), (std::vector<bool>{false, false, true, false})) << "the inactive source is not collected";
    bgm.SwitchGroup("Melody");
    EXPECT_EQ(Muted(), (std::vector<bool>{true, false, false, false})) << "Bass is in both groups";
    bgm.SwitchGroup("Melody");
    EXPECT_EQ(Muted(), (std::vector<bool>{true, false, false, false}));

    // The collected sources are muted before the name is looked up, which is why an unknown name
    // throws and still leaves all three muted.
    EXPECT_THROW(bgm.SwitchGroup("Nothing"), std::out_of_range);
    EXPECT_EQ(Muted(), (std::vector<bool>{true, true, true, false})) << "the music goes silent";
    EXPECT_THROW(bgm.SwitchGroup(std::nullopt), std::invalid_argument);
}

TEST_F(BgmTest, AGroupMayUnmuteASourceThatWasNotCollected) {
    auto& bgm = Wake(0.5f, {{"Extra", {spare}}});
    // Muted by hand because the director does not touch it otherwise; the switch then has
    // something to undo. Groups hold their own references, so membership does not depend on
    // collection.
    spare->SetMute(true);
    bgm.SwitchGroup("Extra");
    EXPECT_EQ(Muted(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(BgmTest, FadesFollowTheCurveFrameByFrameAndEndAtExactlyOne) {
    auto& bgm = Wake();
    bgm.SwitchGroup("Rhythm");
    bgm.Fade(FadeType::FadeIn);
    std::vector<float> volumes;
    for (int frame = 0; frame < 5; ++frame) {
        // With a duration of 0.5 the curve is read at elapsed / 0.5. The first frame reads it at
        // 0, the next two at 0.4 and 0.8, and the fourth would be at 1.2, so it ends the fade on
        // the curve's end value.
        engine.Step(0.2f);
        volumes.push_back(keys->Volume());
        EXPECT_EQ(drums->Volume(), keys->Volume()) << "muted or not, every collected source";
    }
    const std::vector<float> expected{0.0f, 0.4f, 0.8f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-5f) << i;
    EXPECT_FALSE(bgm.IsFading());
    EXPECT_EQ(spare->Volume(), 1.0f) << "a source on an inactive object is not faded";

    bgm.Fade(FadeType::FadeIn);
    engine.Step(0.2f);
    engine.Step(0.2f);
    // Interrupts the fade in at 0.4. The fade out does not continue from that volume: its curve
    // gives 1.0 on the first frame and 1 - 0.5 * 0.4 = 0.8 on the second.
    bgm.Fade(FadeType::FadeOut);
    engine.Step(0.2f);
    EXPECT_EQ(keys->Volume(), 1.0f) << "a fade out restarts at the beginning of its own curve";
    engine.Step(0.2f);
    EXPECT_NEAR(keys->Volume(), 0.8f, 1e-5f);
}

TEST_F(BgmTest, FadesThatChangeNothing) {
    auto& bgm = Wake(0.0f);
    // 0.3 is neither end of the fade-in curve, so a write of either end value would show.
    keys->SetVolume(0.3f);
    bgm.Fade(FadeType::FadeIn);
    engine.Step(0.2f);
    EXPECT_EQ(keys->Volume(), 0.3f) << "a zero duration changes no volume";
    EXPECT_TRUE(bgm.IsFading());
    bgm.Fade(FadeType::None);
    engine.Step(0.2f);
    EXPECT_EQ(keys->Volume(), 0.3f);
}

TEST_F(BgmTest, ANegativeDurationAppliesTheEndValueAtOnce) {
    auto& bgm = Wake(-1.0f);
    bgm.Fade(FadeType::FadeOut);
    engine.Step(0.2f);
    EXPECT_EQ(keys->Volume(), 0.5f);
    EXPECT_FALSE(bgm.IsFading());
}

TEST_F(BgmTest, DuplicateOrAbsentGroupNamesStopTheIndexAtThem) {
    // Indexing stops at the second "Rhythm". The first entry stays in use, so the group holds
    // drums and not bass, and "Melody" behaves like an unknown name.
    auto& bgm = Wake(0.5f, {{"Rhythm", {drums}}, {"Rhythm", {bass}}, {"Melody", {keys}}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Rhythm\" has already been added"));
    bgm.SwitchGroup("Rhythm");
    EXPECT_EQ(Muted(), (std::vector<bool>{false, true, true, false}));
    EXPECT_THROW(bgm.SwitchGroup("Melody"), std::out_of_range) << "groups after the duplicate are not indexed";
}

}  // namespace
}  // namespace SequenceTests

namespace SequenceTests {
namespace {

TEST(BgmScene, GroupsAndCurvesComeFromTheSceneFile) {
    LogCapture log;
    Engine engine;
    // The groups refer to components by id. Source 20 belongs to an object listed after the
    // director that names it, so the load has to resolve references across objects regardless of
    // their order. The curve is flat at 0.5, which makes the faded volume independent of the frame
    // time.
    SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({ "name": "Music", "objects": [
      { "id": 1, "name": "Music", "components": [
          { "type": "AudioSource", "id": 10 },
          { "type": "ZentFrame.Sequence.Extensions.BgmDirector", "id": 11, "fields": {
              "fadeDuration": 1.0,
              "fadeInCurve": [ { "time": 0, "value": 0.5 }, { "time": 1, "value": 0.5 } ],
              "audioSourceGroups": [ { "name": "Lead", "sources": [ 20 ] }, { "name": "All", "sources": [ 10, 20 ] } ] } } ] },
      { "id": 2, "name": "Lead", "parent": 1, "components": [ { "type": "AudioSource", "id": 20 } ] }
    ] })"));
    auto bgm = FindObjectOfType<BgmDirector>();
    ASSERT_TRUE(bgm);
    ASSERT_NE(bgm->gameObject().GetComponent<SequenceDirector>(), nullptr) << "the required director was added";
    auto* pad = bgm->gameObject().GetComponent<AudioSource>();
    auto* lead = GameObject::Find("Lead")->GetComponent<AudioSource>();
    bgm->SwitchGroup("Lead");
    EXPECT_TRUE(pad->Mute());
    EXPECT_FALSE(lead->Mute());
    bgm->Fade(FadeType::FadeIn);
    engine.Step(0.25f);
    EXPECT_EQ(lead->Volume(), 0.5f);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

}  // namespace
}  // namespace SequenceTests
