#pragma once
// A pose of a headless animator: animated property names to values.

#include <map>
#include <string>

namespace Platform::Sequence {

using AnimationPose = std::map<std::string, float, std::less<>>;

}  // namespace Platform::Sequence
