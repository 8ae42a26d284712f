#pragma once
// What a behaviour is told about the evaluation it runs in.

namespace Platform::Sequence {

struct FrameData {
    float deltaTime = 0.0f;      // seconds of game time since the last evaluation of the sequence
    double sequenceTime = 0.0;   // the director's time being evaluated
    float effectiveSpeed = 1.0f; // product of the speeds from the root to this node
};

}  // namespace Platform::Sequence
