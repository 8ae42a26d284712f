#pragma once
// A blended float sum as an integer parameter: rounded half to even (in
// double precision). A sum that is not finite gives 0 and one beyond the
// integer range is clamped to it, so no conversion is undefined.

#include <cmath>
#include <limits>

namespace ZentFrame::Sequence {

inline int RoundHalfToEven(float sum) {
    if (!std::isfinite(sum)) return 0;
    const double rounded = std::nearbyint(static_cast<double>(sum));  // the default mode rounds half to even
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

}  // namespace ZentFrame::Sequence
