#pragma once
// co_await WaitForSeconds{s} inside a Routine: resume in the routine phase of the
// first frame whose game time reaches the suspension time plus s, and never in
// the frame that suspended. 1.5 s stepped at dt 0.25 resumes in the 6th step.

namespace Platform::Engine {

struct WaitForSeconds {
    double seconds = 0.0;
};

}  // namespace Platform::Engine
