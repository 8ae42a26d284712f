/*
 * Registers the post as a component under the name "BlurCapturePost".
 */
#include "Runtime/Rendering/EffectPost/BlurCapturePost.h"

#include "Platform/Engine/TypeRegistry.h"

namespace ZentFrame::Rendering::EffectPost {

ENGINE_REGISTER_COMPONENT(BlurCapturePost, "BlurCapturePost");

}  // namespace ZentFrame::Rendering::EffectPost
