/*
 * Builds a clip and refuses unusable lengths, so playback code can compare and wrap positions
 * against Length without checking it.
 */
#include "Platform/Audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace Platform::Audio {

AudioClip::AudioClip(std::string name, double lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.0) {
        throw std::invalid_argument("an audio clip's length must be a finite number of seconds, zero or more");
    }
}

}  // namespace Platform::Audio
