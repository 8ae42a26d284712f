/*
 * Holds the process-wide volume in one atomic, so threads can read and set it without a lock.
 */
#include "Platform/Audio/AudioListener.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Platform::Audio {
namespace {

std::atomic<float>& GlobalVolume() {
    static std::atomic<float> volume{1.0f};
    return volume;
}

}  // namespace

float AudioListener::Volume() { return GlobalVolume().load(); }

void AudioListener::SetVolume(float volume) {
    // std::clamp would let NaN through.
    if (std::isnan(volume)) return;
    GlobalVolume().store(std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace Platform::Audio
