/*
 * Drives the radial blur, RGB dispersion and bloom tracks through a SequenceDirector and reads
 * back what they write. The first two kinds put a post component on the main camera's object,
 * while the bloom track edits the Bloom override in the profile of the Volume bound to it. Most
 * tests build an asset, hand it to Direct and jump to a time with EvaluateAt, so clip weights can
 * be worked out by hand; the ones that need rendering or frame order use Play and Frame. What the
 * tracks add lasts until the director stops, and several tests check that removal.
 */
#include <gtest/gtest.h>

#include "Platform/Render/CommandBufferPool.h"
#include "Platform/Render/Volume.h"
#include "Platform/Sequence/SequenceAsset.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Tracks/BloomAdjuster/BloomAdjusterTrack.h"
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostTrack.h"
#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostTrack.h"
#include "Tests/Support/RenderWorld.h"
#include "Tests/Support/SequenceBuilder.h"

namespace SequenceTests {
namespace {

using namespace ZentFrame::Sequence;
using Platform::Engine::GameObject;
using Platform::Math::Color;
using Platform::Render::Bloom;
using Platform::Render::Volume;
using Platform::Sequence::SequenceAsset;
using TestSupport::SequenceBuilder;
using Platform::Sequence::SequenceDirector;
using ZentFrame::Rendering::EffectPost::RadialBlurPost;
using ZentFrame::Rendering::EffectPost::RgbDispersionPost;

// Provides a small main camera, the object on which the post tracks place their components, and an
// asset that a test fills before passing it to Direct.
class EffectTrackTest : public TestSupport::RenderWorld {
protected:
    EffectTrackTest() { camera = &MakeCamera("Main Camera", 16, 16); }

    SequenceDirector& Direct(std::shared_ptr<SequenceAsset> sequence) {
        auto& director = GameObject::Create("Director")->AddComponent<SequenceDirector>();
        // Keeps the director idle until a test evaluates or plays it, so bindings can still be set
        // after Direct returns.
        director.SetPlayOnAwake(false);
        director.SetAsset(std::move(sequence));
        return director;
    }

    // Evaluates the sequence at `time` as a playing director's frame would.
    static void EvaluateAt(SequenceDirector& director, double time) {
        director.SetTime(time);
        director.Evaluate();
    }

    // Looked up afresh on each call: the result is null before a track has added the component and
    // again once it has been removed.
    RadialBlurPost* Blur() const { return camera->gameObject().GetComponent<RadialBlurPost>(); }
    RgbDispersionPost* Dispersion() const { return camera->gameObject().GetComponent<RgbDispersionPost>(); }

    std::shared_ptr<SequenceAsset> asset = std::make_shared<SequenceAsset>();
    Platform::Render::Camera* camera = nullptr;
};

TEST_F(EffectTrackTest, PartialWeightsScaleEveryRadialBlurParameter) {
    auto track = asset->CreateTrack<EffectPost::RadialBlurPostTrack>("Blur");
    SequenceBuilder::AddClip<EffectPost::RadialBlurPostClip>(*track, 0.0, 4.0).easeInDuration = 1.0;
    auto& director = Direct(asset);
    // The ease-in lasts 1 second, so the clip's weight here is 0.3. The defaults are scaled by it:
    // centre 0.5 gives 0.15, iterations 4 give 1.2 and intensity 0.2 gives 0.06.
    EvaluateAt(director, 0.3);
    RadialBlurPost* post = Blur();
    ASSERT_NE(post, nullptr) << "added to the main camera's object";
    EXPECT_TRUE(post->enabled());
    EXPECT_NEAR(post->center.x, 0.15f, 1e-6f);
    EXPECT_NEAR(post->center.y, 0.15f, 1e-6f);
    EXPECT_EQ(post->iterations, 1) << "1.2 rounded";
    EXPECT_NEAR(post->intensity, 0.06f, 1e-6f);
    EXPECT_EQ(post->disappeared, 0.0f);
    ASSERT_NE(post->CurrentPass(), nullptr) << "refreshed";
    // Reading the pass as well shows that the blended values went further than the component's own
    // fields.
    EXPECT_NEAR(post->CurrentPass()->_params0.w, 0.006f, 1e-6f);
}

TEST_F(EffectTrackTest, BlendedIterationsRoundHalfToEven) {
    // Equal weights make the first two pairs land on a half: 3.5 goes up to 4 and 2.5 goes down to
    // 2. Rounding halves upwards would give 3 for the second pair. The pair of equal values checks
    // that blending leaves them alone.
    const struct {
        int first, second, expected;
    } cases[] = {{3, 4, 4}, {2, 3, 2}, {4, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto sequence = std::make_shared<SequenceAsset>();
        auto track = sequence->CreateTrack<EffectPost::RadialBlurPostTrack>("Blur");
        // The clips cover 0 to 2 and 1 to 3, so the ease-out of the first and the ease-in of the
        // second share the second between 1 and 2.
        SequenceBuilder::AddClip<EffectPost::RadialBlurPostClip>(*track, 0.0, 2.0, [&](auto& clip) {
            clip.properties.iterations = c.first;
        }).easeOutDuration = 1.0;
        SequenceBuilder::AddClip<EffectPost::RadialBlurPostClip>(*track, 1.0, 2.0, [&](auto& clip) {
            clip.properties.iterations = c.second;
        }).easeInDuration = 1.0;
        auto& director = Direct(sequence);
        EvaluateAt(director, 1.5);  // 0.5 and 0.5
        EXPECT_EQ(Blur()->iterations, c.expected);
        // Each case has a director of its own, stopped here so that it does not run on beside the
        // next one.
        director.Stop();
    }
}

TEST_F(EffectTrackTest, MaskAndOrderComeFromTheLastClipWhileAnEarlierOnePlays) {
    auto early = std::make_shared<Platform::Render::Texture>(2, 2);
    auto late = std::make_shared<Platform::Render::Texture>(2, 2);
    auto track = asset->CreateTrack<EffectPost::RgbDispersionPostTrack>("Dispersion");
    SequenceBuilder::AddClip<EffectPost::RgbDispersionPostClip>(*track, 0.0, 1.0, [&](auto& clip) {
        clip.properties.direction = 0.25f;
        clip.properties.maskTex = early;
        clip.properties.orderOffset = 3;
    });
    SequenceBuilder::AddClip<EffectPost::RgbDispersionPostClip>(*track, 2.0, 1.0, [&](auto& clip) {
        clip.properties.maskTex = late;
        clip.properties.orderOffset = -7;
    });
    auto& director = Direct(asset);
    // Only the first clip has weight at this time, so the direction is its 0.25 in full. The
    // texture and the order offset cannot be blended by weight in the same way and are taken from
    // the last clip, although that one starts at 2.0.
    EvaluateAt(director, 0.5);
    RgbDispersionPost* post = Dispersion();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->direction, 0.25f);
    EXPECT_EQ(post->intensity, 0.1f);
    EXPECT_EQ(post->maskTex, late);
    EXPECT_EQ(post->orderOffset, -7);
    // The order offset shifts the pass's event from its base of 600, here to 593.
    EXPECT_EQ(static_cast<int>(post->CurrentPass()->renderPassEvent), 600 - 7);

    EvaluateAt(director, 1.5);  // between the clips
    EXPECT_FALSE(post->enabled()) << "no weight: left on the camera, disabled";
    EXPECT_EQ(Dispersion(), post);
}

TEST_F(EffectTrackTest, ATrackWithoutClipsAddsItsPostDisabledAndTwoTracksShareOne) {
    asset->CreateTrack<EffectPost::RadialBlurPostTrack>("Empty");
    auto& director = Direct(asset);
    // Evaluating is enough to create the component; without a clip there is no weight, so it stays
    // disabled.
    EvaluateAt(director, 0.0);
    ASSERT_NE(Blur(), nullptr);
    EXPECT_FALSE(Blur()->enabled());
    director.Stop();

    auto both = std::make_shared<SequenceAsset>();
    // Both clips play at full weight at 0.5. The tracks write to the same component in turn and do
    // not add up, so the result is 6 and not 8.
    for (int iterations : {2, 6}) {
        auto track = both->CreateTrack<EffectPost::RadialBlurPostTrack>("Blur");
        SequenceBuilder::AddClip<EffectPost::RadialBlurPostClip>(*track, 0.0, 1.0, [&](auto& clip) {
            clip.properties.iterations = iterations;
        });
    }
    auto& second = Direct(both);
    EvaluateAt(second, 0.5);
    EXPECT_EQ(camera->gameObject().GetComponents<RadialBlurPost>().size(), 1u);
    EXPECT_EQ(Blur()->iterations, 6) << "the later write in the frame wins";
}

TEST_F(EffectTrackTest, BloomTintLeansOnTheTintTheOverrideHadAtFirst) {
    auto& volume = GameObject::Create("Volume")->AddComponent<Volume>();
    auto track = asset->CreateTrack<Volumes::BloomAdjusterTrack>("Bloom");
    SequenceBuilder::AddClip<Volumes::BloomAdjusterClip>(*track, 0.0, 4.0, [](auto& clip) {
        clip.properties.tint = Color{1.0f, 0.0f, 0.0f, 1.0f};
    }).easeInDuration = 2.0;
    auto& director = Direct(asset);
    // The bloom track works on the volume bound to it, so the binding is set before the first
    // evaluation.
    director.SetGenericBinding(*track, &volume);

    // The ease-in of 2 seconds gives 0.5 / 2 = 0.25. Green and blue go from 1 towards 0 by that
    // share and reach 0.75, while red is 1 on both sides.
    EvaluateAt(director, 0.5);  // weight 0.25 over the white the added override starts with
    Bloom* bloom = volume.sharedProfile->TryGet<Bloom>();
    ASSERT_NE(bloom, nullptr);
    EXPECT_TRUE(bloom->active);
    EXPECT_TRUE(bloom->tint.overrideState);
    EXPECT_EQ(bloom->tint.value, (Color{1.0f, 0.75f, 0.75f, 1.0f}));
    EXPECT_EQ(Volume::ResolveBloom().tint.value, bloom->tint.value);

    // Blending against the tint written before would give 0.75 * 0.5 = 0.375 for green and blue,
    // so the 0.5 below proves that the first tint was kept.
    EvaluateAt(director, 1.0);  // weight 0.5: still against white, not the last written tint
    EXPECT_EQ(bloom->tint.value, (Color{1.0f, 0.5f, 0.5f, 1.0f}));

    EvaluateAt(director, 5.0);  // past the clip
    EXPECT_FALSE(bloom->active);
}

TEST_F(EffectTrackTest, ABloomTrackBoundToNothingOrAnotherKindDoesNothing) {
    auto track = asset->CreateTrack<Volumes::BloomAdjusterTrack>("Bloom");
    SequenceBuilder::AddClip<Volumes::BloomAdjusterClip>(*track, 0.0, 1.0);
    auto& director = Direct(asset);
    // The rejected binding leaves the track unbound, so the evaluation that follows covers the
    // case of a track bound to nothing.
    EXPECT_THROW(director.SetGenericBinding(*track, camera), std::invalid_argument);
    EvaluateAt(director, 0.5);
    EXPECT_TRUE(log.Lines(Platform::Engine::LogLevel::Error).empty());
}

TEST_F(EffectTrackTest, DestroyingTheGraphRemovesThePostsAndTheOverrideAndLeaksNoBuffer) {
    auto& volume = GameObject::Create("Volume")->AddComponent<Volume>();
    volume.sharedProfile->Add<Bloom>(true);  // found, not added: removed all the same
    auto blur = asset->CreateTrack<EffectPost::RadialBlurPostTrack>("Blur");
    SequenceBuilder::AddClip<EffectPost::RadialBlurPostClip>(*blur, 0.0, 2.0);
    auto dispersion = asset->CreateTrack<EffectPost::RgbDispersionPostTrack>("Dispersion");
    SequenceBuilder::AddClip<EffectPost::RgbDispersionPostClip>(*dispersion, 0.0, 2.0);
    auto bloom = asset->CreateTrack<Volumes::BloomAdjusterTrack>("Bloom");
    SequenceBuilder::AddClip<Volumes::BloomAdjusterClip>(*bloom, 0.0, 2.0);
    auto& director = Direct(asset);
    director.SetGenericBinding(*bloom, &volume);
    ShowImage(Image(16, 16, [](int x, int y) { return glm::vec4((x + y) % 2, 0.5f, 0.25f, 1.0f); }));
    director.Play();
    // Two rendered frames let the tracks create their posts and the camera run the passes, so the
    // buffer count at the end covers passes that were in use.
    Frame();
    Frame();
    ASSERT_NE(Blur(), nullptr);
    ASSERT_NE(Dispersion(), nullptr);

    director.Stop();
    // Checked before the next frame because the override goes as soon as the director stops. The
    // post components are removed by the end of the following frame, hence the Frame call before
    // they are looked up.
    EXPECT_FALSE(volume.sharedProfile->Has<Bloom>());
    Frame();
    EXPECT_EQ(Blur(), nullptr);
    EXPECT_EQ(Dispersion(), nullptr);
    EXPECT_EQ(Platform::Render::CommandBufferPool::OutstandingCount(), 0);
}

TEST_F(EffectTrackTest, TracksWorkInEditModeToo) {
    // Set before the director exists, so the whole life of the post component falls outside play
    // mode.
    engine.SetPlaying(false);
    auto track = asset->CreateTrack<EffectPost::RadialBlurPostTrack>("Blur");
    SequenceBuilder::AddClip<EffectPost::RadialBlurPostClip>(*track, 0.0, 1.0, [](auto& clip) { clip.properties.iterations = 3; });
    auto& director = Direct(asset);
    EvaluateAt(director, 0.5);
    ASSERT_NE(Blur(), nullptr);
    EXPECT_EQ(Blur()->iterations, 3);
    director.Stop();
    EXPECT_EQ(Blur(), nullptr) << "removed at once outside play mode";
}

// Cells are 2 by 2 pixels. Integer division puts pixel (0, 0) in cell 0, with blue 0.2, and pixel
// (2, 0) in cell 1, with blue 0.9, a difference of 0.7 that the blur test compares against.
glm::vec4 Checker(int x, int y) {
    return ((x / 2 + y / 2) % 2 == 0) ? glm::vec4(1.0f, 0.8f, 0.2f, 1.0f) : glm::vec4(0.1f, 0.2f, 0.9f, 1.0f);
}

TEST_F(EffectTrackTest, ARadialBlurClipShowsInTheRenderedImageOnlyWhileItPlays) {
    auto track = asset->CreateTrack<EffectPost::RadialBlurPostTrack>("Blur");
    SequenceBuilder::AddClip<EffectPost::RadialBlurPostClip>(*track, 0.25, 1.0, [](auto& clip) {
        clip.properties.intensity = 1.0f;
        clip.properties.iterations = 8;
    });
    auto& director = Direct(asset);
    // Kept in a variable because the checks below compare the output with the source pixels.
    auto checker = Image(16, 16, Checker);
    ShowImage(checker);
    director.Play();
    Frame();  // before the clip: the post is there, disabled, and passes nothing
    const glm::vec4 untouched = camera->OutputImage()->GetPixel(0, 0);
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_NEAR(untouched[channel], checker->GetPixel(0, 0)[channel], 1.0f / 255) << "the colour target is 8-bit";
    }

    while (director.Time() < 0.5) Frame();
    // The loop above ends once the time is at least 0.5, which is inside the clip's range from
    // 0.25 to 1.25, so this image was rendered with the blur active.
    const auto& out = *camera->OutputImage();
    // Compares the blue channel alone, in which the two cell colours differ the most.
    auto contrast = [](glm::vec4 a, glm::vec4 b) { return std::abs(a.b - b.b); };
    EXPECT_LT(contrast(out.GetPixel(0, 0), out.GetPixel(2, 0)),
              contrast(checker->GetPixel(0, 0), checker->GetPixel(2, 0)))
        << "far pixels are smoothed towards the mean";
}

}  // namespace
}  // namespace SequenceTests
