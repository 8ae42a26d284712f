/*
 * Registers the scaler as a component type; its settings are plain fields.
 */
#include "Platform/UI/CanvasScaler.h"

#include "Platform/Engine/TypeRegistry.h"

namespace Platform::UI {

ENGINE_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler");

}  // namespace Platform::UI
