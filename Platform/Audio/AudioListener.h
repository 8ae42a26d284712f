#pragma once
// The global listener: one volume applied to everything the application plays.

namespace Platform::Audio {

class AudioListener {
public:
    // 0 is silent, 1 is full; starts at 1.
    static float Volume();
    // Clamped to [0, 1]; a value that is not a number is ignored.
    static void SetVolume(float volume);
};

}  // namespace Platform::Audio
