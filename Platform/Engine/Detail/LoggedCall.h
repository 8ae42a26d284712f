#pragma once
// Internal: runs a callback for the frame loop so that an exception escaping it
// becomes one error line ("<failure>: <what>") and the caller goes on.

#include <exception>
#include <string>
#include <string_view>

#include "Platform/Engine/Log.h"

namespace Platform::Engine::Detail {

template <class F>
void RunLogged(std::string_view failure, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(failure) + ": " + error.what());
    } catch (...) {
        Log::Error(std::string(failure) + ": unknown error");
    }
}

}  // namespace Platform::Engine::Detail
