#pragma once
// EffectPostMixer<TPost>: what the radial-blur and dispersion mixers share.
// Each evaluation it finds the main camera (kept once found), finds the TPost
// on the camera's object or adds one, enables it, lets the family blend its
// clips' parameters into it (Blend; false when the clips leave no weight) and
// refreshes it. With no clips, or no weight, the post stays on the camera,
// disabled.
//
// When the mixer node is destroyed the post is removed from the camera's object
// whether this mixer added it or found it there: the track owns the effect for
// as long as its sequence is evaluated, and a post it leaves behind would keep
// its last blended look.

#include "Platform/Engine/Ref.h"
#include "Platform/Render/Camera.h"
#include "Platform/Sequence/SequenceBehaviour.h"
#include "Runtime/_Common/ZentExtension.h"

namespace ZentFrame::Sequence {

template <class TPost>
class EffectPostMixer : public Platform::Sequence::SequenceBehaviour {
public:
    void ProcessFrame(const Platform::Sequence::NodeHandle& node, const Platform::Sequence::FrameData&,
                      Platform::Engine::Object*) override {
        if (!_camera) _camera = Platform::Render::Camera::main();
        Platform::Render::Camera* camera = _camera.Get();
        if (!camera) return;
        TPost* post = camera->gameObject().template GetComponent<TPost>();
        if (!post) post = &camera->gameObject().template AddComponent<TPost>();
        _post = post;
        post->SetEnabled(true);
        if (node.InputCount() < 1 || !Blend(node, *post)) {
            post->SetEnabled(false);
            return;
        }
        post->Refresh();
    }

    void OnNodeDestroy(const Platform::Sequence::NodeHandle&) override {
        if (_post && _camera) Common::ZentExtension::DestroyComponent<TPost>(*_camera);
    }

protected:
    // Writes the blend of the inputs into `post`; false, writing nothing, when their total weight is 0.
    virtual bool Blend(const Platform::Sequence::NodeHandle& node, TPost& post) = 0;

    Platform::Engine::Ref<Platform::Render::Camera> _camera;
    Platform::Engine::Ref<TPost> _post;
};

}  // namespace ZentFrame::Sequence
