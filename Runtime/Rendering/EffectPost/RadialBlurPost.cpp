/*
 * Registers the post as a component under the name "RadialBlurPost".
 */
#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"

#include "Platform/Engine/TypeRegistry.h"

namespace ZentFrame::Rendering::EffectPost {

ENGINE_REGISTER_COMPONENT(RadialBlurPost, "RadialBlurPost");

}  // namespace ZentFrame::Rendering::EffectPost
