#pragma once
// AudioClip: a sound asset: a name and a length in seconds. A plain value
// held by shared_ptr.

#include <string>

namespace Platform::Audio {

class AudioClip {
public:
    // std::invalid_argument for a length that is negative or not finite.
    AudioClip(std::string name, double lengthSeconds);

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }

private:
    std::string name_;
    double length_;
};

}  // namespace Platform::Audio
