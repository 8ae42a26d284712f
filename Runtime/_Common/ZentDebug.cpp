/*
 * Passes each message on to the platform log at the matching level, with no filtering of its own.
 */
#include "Runtime/_Common/ZentDebug.h"

#include "Platform/Engine/Log.h"

namespace ZentFrame::Common {

void ZentDebug::Log(std::string_view msg) { Platform::Engine::Log::Info(msg); }
void ZentDebug::LogWarning(std::string_view msg) { Platform::Engine::Log::Warning(msg); }
void ZentDebug::LogError(std::string_view msg) { Platform::Engine::Log::Error(msg); }

}  // namespace ZentFrame::Common
