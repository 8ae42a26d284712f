// Cameras, posts and the blur core placed by a scene file get their fields.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/Engine/SceneManager.h"
#include "Runtime/Gadgets/UIBlurCapturer/UIBlurCapturerCore.h"
#include "Runtime/Rendering/EffectPost/BlurCapturePost.h"
#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"
#include "Runtime/Rendering/EffectPost/RgbDispersionPost.h"
#include "Platform/App/Application.h"
#include "Platform/Render/Volume.h"
#include "Tests/Support/RenderWorld.h"

namespace {

using namespace ZentFrame::Rendering::EffectPost;
using nlohmann::json;
using Platform::Engine::SceneManager;

class SceneFieldsTest : public TestSupport::RenderWorld {};

// Takes one scene from JSON text to component fields and on to a rendered frame. It mixes kinds of
// value: plain numbers, lists for vectors and colours, a number for an enumeration, an id that
// refers to another component, and nested volume settings.
TEST_F(SceneFieldsTest, ScenePlacesCameraPostsAndBlurCore) {
    SceneManager::LoadSceneFromJson(json::parse(R"({ "name": "Fx", "objects": [
      { "id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [
          { "type": "Camera", "id": 10, "fields": { "fieldOfView": 45, "pixelSize": [20, 10],
                                                    "backgroundColor": [1, 0, 0, 1] } },
          { "type": "RadialBlurPost", "fields": { "center": [0.25, 0.75], "iterations": 6, "orderOffset": -3 } },
          { "type": "RgbDispersionPost", "fields": { "direction": 0.5, "intensity": 0.3 } },
          { "type": "BlurCapturePost", "fields": { "resolutionScale": 2, "iterations": 0 } } ] },
      { "id": 3, "name": "Global Volume", "components": [
          { "type": "Volume", "fields": { "priority": 2, "bloom": { "intensity": 0.5, "tint": [1, 0.5, 0, 1] } } } ] },
      { "id": 2, "name": "Blur", "components": [
          { "type": "UIBlurCapturerCore", "fields": { "targetCamera": 10, "downsample": 1 } } ] }
    ] })"));
    auto* camera = Platform::Render::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_EQ(camera->pixelWidth(), 20);
    EXPECT_FLOAT_EQ(camera->backgroundColor.r, 1.0f);
    auto* radial = camera->GetComponent<RadialBlurPost>();
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(radial->iterations, 6);
    EXPECT_EQ(radial->orderOffset, -3);
    EXPECT_FLOAT_EQ(radial->center.y, 0.75f);
    EXPECT_FLOAT_EQ(camera->GetComponent<RgbDispersionPost>()->intensity, 0.3f);
    EXPECT_EQ(camera->GetComponent<BlurCapturePost>()->resolutionScale, ZentFrame::Common::ZentConst::ResolutionScale::Half);
    auto* core = ZentFrame::Gadgets::BlurCapturer::UIBlurCapturerCore::Instance();
    ASSERT_NE(core, nullptr);
    // The scene gives 10, the id of the camera component and not of its object, which is 1;
    // loading turns it into a pointer to that camera.
    EXPECT_EQ(core->TargetCamera(), camera);
    EXPECT_EQ(core->downsample, 1);
    auto volume = Platform::Engine::FindObjectOfType<Platform::Render::Volume>();
    ASSERT_TRUE(volume);
    EXPECT_FLOAT_EQ(volume->priority, 2.0f);
    const auto* bloom = volume->sharedProfile->TryGet<Platform::Render::Bloom>();
    ASSERT_NE(bloom, nullptr);
    // Naming a setting in the scene switches its override on. The threshold is left out, so its
    // override stays off.
    EXPECT_TRUE(bloom->tint.overrideState);
    EXPECT_FLOAT_EQ(bloom->tint.value.g, 0.5f);
    EXPECT_FALSE(bloom->threshold.overrideState);
    // The frame has to come before the last check, which reads the image that rendering leaves
    // behind.
    Frame();
    // 597 is 600 with the orderOffset of -3 added.
    EXPECT_EQ(static_cast<int>(radial->CurrentPass()->renderPassEvent), 597);
    EXPECT_EQ(camera->OutputImage()->width(), 20);
}

// Loads one good box and two bad objects. Both errors are logged, so the unknown mesh in object 3
// does not stop object 4 from being read, and the box still renders.
TEST_F(SceneFieldsTest, MeshesAndMaterialsFromAScene) {
    SceneManager::LoadSceneFromJson(json::parse(R"({ "name": "Meshes", "objects": [
      { "id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [
          { "type": "Camera", "fields": { "pixelSize": [16, 16], "backgroundColor": [0, 0, 0, 1] } } ] },
      { "id": 2, "name": "box", "transform": { "position": [0, 0, 4] }, "components": [
          { "type": "MeshFilter", "fields": { "mesh": "Cube" } },
          { "type": "MeshRenderer", "fields": { "material": { "shader": "Platform/Lit",
              "vectors": { "_BaseColor": [0, 1, 0, 1] } } } } ] },
      { "id": 3, "name": "bad mesh", "components": [ { "type": "MeshFilter", "fields": { "mesh": "Teapot" } } ] },
      { "id": 4, "name": "bad shader", "components": [
          { "type": "MeshRenderer", "fields": { "material": { "shader": "Nobody/Has" } } } ] }
    ] })"));
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Error, "no built-in mesh \"Teapot\""));
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Error, "no shader \"Nobody/Has\""));
    Frame();
    const glm::vec4 centre = Platform::Render::Camera::main()->OutputImage()->GetPixel(8, 8);
    // Lighting scales the green of the box, so only a lower bound is checked. Red is exact,
    // because neither the box nor the black background has any.
    EXPECT_GT(centre.g, 0.2f);
    EXPECT_EQ(centre.r, 0.0f);
}

// A string stands where a pair of numbers belongs. The refusal touches just that field: the post
// is still created and center.x keeps its default of 0.5.
TEST_F(SceneFieldsTest, AFieldOfTheWrongKindIsReportedAndLeavesTheDefault) {
    SceneManager::LoadSceneFromJson(json::parse(R"({ "name": "Bad", "objects": [
      { "id": 1, "name": "fx", "components": [
          { "type": "RadialBlurPost", "fields": { "center": "middle" } } ] } ] })"));
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Error, "RadialBlurPost field \"center\""));
    auto post = Platform::Engine::FindObjectOfType<RadialBlurPost>();
    ASSERT_TRUE(post);
    EXPECT_FLOAT_EQ(post->center.x, 0.5f);
}

// Numbers a field's type cannot hold are refused with the component and the
// field named, never narrowed; the field keeps its default.
TEST_F(SceneFieldsTest, NumbersBeyondAFieldsTypeAreRefusedNamingTheField) {
    // `error` is looked for as a part of the logged message, so a case may give a long stretch of
    // the text or just the component and the field.
    struct Case {
        const char* type;
        const char* fields;
        const char* error;
    };
    // Most values sit past a limit of their type. 2147483648 is one more than the largest 32-bit
    // int, -2147483649 one less than the smallest, and 4294967296 (2 to the 32nd) would turn into
    // 0 if cut to 32 bits. 1e39 fits a double but not a float, whose largest value is about
    // 3.4e38. The others break a rule of shape: 20.5 and 2.5 are no whole numbers, and a pixel
    // size of three entries has one too many.
    const Case cases[] = {
        {"Camera", R"({ "pixelSize": [1e10, 1] })", "Camera field \"pixelSize\" must be a list of 2 whole numbers from -2147483648 to 2147483647"},
        {"Camera", R"({ "pixelSize": [20, 2147483648] })", "Camera field \"pixelSize\""},
        {"Camera", R"({ "pixelSize": [20.5, 10] })", "Camera field \"pixelSize\""},
        {"Camera", R"({ "fieldOfView": 1e39 })", "Camera field \"fieldOfView\" must be a number within the range of a 32-bit float"},
        {"Camera", R"({ "cullingMask": 4294967296 })", "Camera field \"cullingMask\" must be a whole number from -2147483648 to 2147483647"},
        {"Camera", R"({ "cameraType": -2147483649 })", "Camera field \"cameraType\""},
        {"RadialBlurPost", R"({ "orderOffset": 1e10 })", "RadialBlurPost field \"orderOffset\""},
        {"RadialBlurPost", R"({ "iterations": 2147483648 })", "RadialBlurPost field \"iterations\""},
        {"RadialBlurPost", R"({ "intensity": -1e39 })", "RadialBlurPost field \"intensity\""},
        {"RadialBlurPost", R"({ "center": [0.5, 1e39] })", "RadialBlurPost field \"center\""},
        {"BlurCapturePost", R"({ "resolutionScale": 1e10 })", "BlurCapturePost field \"resolutionScale\" must be a whole number"},
        {"BlurCapturePost", R"({ "resolutionScale": 2.5 })", "BlurCapturePost field \"resolutionScale\" must be a whole number"},
        {"Camera", R"({ "pixelSize": [20, 10, 5] })", "Camera field \"pixelSize\" must be a list of 2 whole numbers"},
        {"Volume", R"({ "weight": 1e39 })", "Volume field \"weight\""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because several cases expect the same text and a message from an
        // earlier one would satisfy the check.
        log.Clear();
        // nlohmann::json reads a brace list as an object when each entry is a pair that starts
        // with a string, and otherwise as an array. The extra braces around the object and around
        // the component therefore make arrays of one element.
        const json scene = {{"objects", {{{"name", "probe"}, {"components", {{{"type", c.type}, {"fields", json::parse(c.fields)}}}}}}}};
        SceneManager::LoadSceneFromJson(scene);
        EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Error, c.error)) << c.type << " " << c.fields;
    }

    // The issue's inputs keep the defaults in full.
    log.Clear();
    SceneManager::LoadSceneFromJson(json::parse(R"({ "objects": [ { "name": "probe", "components": [
        { "type": "Camera", "fields": { "pixelSize": [1e10, 1] } },
        { "type": "RadialBlurPost", "fields": { "orderOffset": 1e10 } } ] } ] })"));
    auto camera = Platform::Engine::FindObjectOfType<Platform::Render::Camera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->pixelWidth(), Platform::App::Application::screenWidth());
    // The second number, 1, was valid, yet the height is the screen's as well: the pair is refused
    // as a whole and not half applied.
    EXPECT_EQ(camera->pixelHeight(), Platform::App::Application::screenHeight());
    EXPECT_EQ(camera->GetComponent<RadialBlurPost>()->orderOffset, 0);
}

// Scene fields read whole numbers as stored sequences do: "6.0" is 6, in a
// plain integer, an enumeration's number and a pair alike.
TEST_F(SceneFieldsTest, AWholeNumberWrittenWithAFractionPartIsRead) {
    // The parser stores 20.0 as a floating-point number and 10 as an integer, and pixelSize has
    // one of each. The reader therefore has to go by the value and not by how it is stored.
    SceneManager::LoadSceneFromJson(json::parse(R"({ "objects": [ { "name": "probe", "components": [
        { "type": "Camera", "fields": { "pixelSize": [20.0, 10], "cameraType": 2.0 } },
        { "type": "RadialBlurPost", "fields": { "iterations": 6.0, "orderOffset": -3.0 } },
        { "type": "BlurCapturePost", "fields": { "resolutionScale": 2.0 } } ] } ] })"));
    // The refusals name the component and then say "field", so an error log without that word
    // means that no value was refused.
    EXPECT_FALSE(log.Contains(Platform::Engine::LogLevel::Error, "field"));
    auto camera = Platform::Engine::FindObjectOfType<Platform::Render::Camera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->pixelWidth(), 20);
    EXPECT_EQ(camera->pixelHeight(), 10);
    EXPECT_EQ(static_cast<int>(camera->cameraType), 2);
    EXPECT_EQ(camera->GetComponent<RadialBlurPost>()->iterations, 6);
    EXPECT_EQ(camera->GetComponent<RadialBlurPost>()->orderOffset, -3);
    EXPECT_EQ(camera->GetComponent<BlurCapturePost>()->resolutionScale, ZentFrame::Common::ZentConst::ResolutionScale::Half);
}

// A null pixel size is as good as none: the camera keeps following the screen.
TEST_F(SceneFieldsTest, ANullPixelSizeLeavesTheScreenSize) {
    SceneManager::LoadSceneFromJson(json::parse(R"({ "objects": [ { "name": "probe", "components": [
        { "type": "Camera", "fields": { "pixelSize": null } } ] } ] })"));
    auto camera = Platform::Engine::FindObjectOfType<Platform::Render::Camera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->pixelWidth(), Platform::App::Application::screenWidth());
    EXPECT_EQ(camera->pixelHeight(), Platform::App::Application::screenHeight());
}

// The offset is a full 32-bit field: at either end of it the pass event stops
// at the end of the event range instead of wrapping round.
TEST_F(SceneFieldsTest, AnOffsetAtTheEndOfItsRangeGivesTheLastEvent) {
    // The event is 600 plus the offset, and 600 + 2147483647 does not fit a 32-bit int. Wrapped
    // round it would be -2147483049 and put the post at the front; held at the limit it stays
    // 2147483647, at the back.
    SceneManager::LoadSceneFromJson(json::parse(R"({ "objects": [ { "name": "fx", "components": [
        { "type": "RadialBlurPost", "fields": { "orderOffset": 2147483647 } } ] } ] })"));
    auto post = Platform::Engine::FindObjectOfType<RadialBlurPost>();
    ASSERT_TRUE(post);
    EXPECT_EQ(post->orderOffset, 2147483647);
    // Brings the pass's event up to date with the offset; this test renders no frame that could do
    // so.
    post->Refresh();
    EXPECT_EQ(static_cast<int>(post->CurrentPass()->renderPassEvent), 2147483647);
}

}  // namespace
