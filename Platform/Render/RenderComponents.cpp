// Scene files name the pipeline's components by these type names.

#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Volume.h"

namespace Platform::Render {

ENGINE_REGISTER_COMPONENT(Camera, "Camera");
ENGINE_REGISTER_COMPONENT(MeshFilter, "MeshFilter");
ENGINE_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");
ENGINE_REGISTER_COMPONENT(Volume, "Volume");

}  // namespace Platform::Render
