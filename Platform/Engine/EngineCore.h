#pragma once
// Everything of the engine core in one include.

#include "Platform/Engine/AsyncOperation.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/DeviceClock.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Engine/Object.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Engine/Resources.h"
#include "Platform/Engine/Routine.h"
#include "Platform/Engine/RoutineHandle.h"
#include "Platform/Engine/SceneLoadContext.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/SendMessage.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/TypeRegistry.h"

