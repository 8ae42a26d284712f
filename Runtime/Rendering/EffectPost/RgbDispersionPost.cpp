/*
 * Registers the post as a component under the name "RgbDispersionPost".
 */
#include "Runtime/Rendering/EffectPost/RgbDispersionPost.h"

#include "Platform/Engine/TypeRegistry.h"

namespace ZentFrame::Rendering::EffectPost {

ENGINE_REGISTER_COMPONENT(RgbDispersionPost, "RgbDispersionPost");

}  // namespace ZentFrame::Rendering::EffectPost
