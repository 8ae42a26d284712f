// A scene file, loaded into the engine as the game scene would be, then what
// its first frame would ask of it without rendering: every transform's world
// values, every camera's matrices, and every effect post's set-up (its pass
// event and parameters). The render and effect component types register
// themselves with the runtime, so their field readers are reached by name.
//
// What a load must guarantee, checked here: every local position, rotation
// and scale it set is finite (a reader that narrows 1e39 to a float's
// infinity, or lets a rotation overflow, fails this).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/LoadSceneMode.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Render/Camera.h"
#include "Runtime/Rendering/EffectPost/BlurCapturePost.h"
#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"
#include "Runtime/Rendering/EffectPost/RgbDispersionPost.h"

namespace {

using namespace Platform;

template <int N>
bool Finite(const glm::vec<N, float>& v) {
    for (int i = 0; i < N; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

void CheckLocalTransform(const Engine::Transform& transform) {
    const Math::Quaternion& r = transform.LocalRotation();
    if (!Finite(transform.LocalPosition()) || !Finite(transform.LocalScale()) ||
        !Finite(glm::vec4(r.x, r.y, r.z, r.w))) {
        std::abort();  // a scene reader let a value through that is not a finite float
    }
}

template <class Post>
void RefreshEvery() {
    for (const auto& post : Engine::FindObjectsOfType<Post>()) {
        if (post) post->Refresh();
    }
}

void FirstFrameQuestions(const std::vector<Engine::Ref<Engine::GameObject>>& created) {
    for (const auto& ref : created) {
        Engine::GameObject* object = ref.Get();
        if (!object) continue;
        const Engine::Transform& transform = object->transform();
        CheckLocalTransform(transform);
        (void)transform.Position();
        (void)transform.Rotation();
        (void)transform.LossyScale();
        (void)transform.WorldToViewMatrix();
    }
    for (const auto& camera : Engine::FindObjectsOfType<Render::Camera>()) {
        if (!camera) continue;
        (void)camera->aspect();
        (void)camera->projectionMatrix();
        (void)camera->worldToCameraMatrix();
    }
    RefreshEvery<ZentFrame::Rendering::EffectPost::BlurCapturePost>();
    RefreshEvery<ZentFrame::Rendering::EffectPost::RadialBlurPost>();
    RefreshEvery<ZentFrame::Rendering::EffectPost::RgbDispersionPost>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    const auto file = FuzzSupport::WriteScratchFile("Scene.json", FuzzSupport::AsText(data, size));
    try {
        FirstFrameQuestions(Engine::SceneManager::LoadScene(file, Engine::LoadSceneMode::Single));
    } catch (const std::exception&) {
    }
    // Nothing of one input outlives it: the passes a post made return their
    // buffers to the render pool now, not at exit, when the pool may be gone.
    Engine::SceneManager::LoadSceneFromJson(nlohmann::json{{"objects", nlohmann::json::array()}},
                                            Engine::LoadSceneMode::Single, "Empty");
    return 0;
}
