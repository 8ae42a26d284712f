#pragma once
// co_await NextFrame{} inside a Routine: resume in the routine phase of the next
// frame (the next Step after the one in which the routine suspended).

namespace Platform::Engine {

struct NextFrame {};

}  // namespace Platform::Engine
